/*
 * Gives chapter 4's scene references the string names under which the type builder knows them,
 * next to the members that hold them.
 */
#include "chapters/chapter4/ObjectChapter4.h"

#include "characters/GunSystemManager.h"
#include "characters/TrapToAlien.h"
#include "platform/FieldTraits.h"
#include "platform/physics/Collider.h"
#include "platform/render/Outline.h"
#include "world/breakables/Broken.h"
#include "world/hazards/CeilingBroken.h"
#include "world/traps/TrapDoor.h"

namespace game {

void ObjectChapter4::Describe(engine::TypeBuilder<ObjectChapter4>& t) {
    // The story takes entries of brokens by index: 0 and 1 break at the stand-up, 2 and 3 under
    // Wozzle's hammer. The list needs at least four entries, in that order.
    t.Field("highlightEffects", &ObjectChapter4::highlightEffects)
        .Field("HandcuffBrakka", &ObjectChapter4::HandcuffBrakka)
        .Field("brokens", &ObjectChapter4::brokens)
        .Field("ceilingBroken", &ObjectChapter4::ceilingBroken)
        .Field("gunSystemManager", &ObjectChapter4::gunSystemManager)
        .Field("trapToAlien", &ObjectChapter4::trapToAlien)
        .Field("trapDoor", &ObjectChapter4::trapDoor)
        .Field("m_colliderLeverSwitch", &ObjectChapter4::m_colliderLeverSwitch);
}

}  // namespace game
