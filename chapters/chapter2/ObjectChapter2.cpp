/*
 * Binds chapter 2's scene references to their text names. The chapter script then works the
 * hand-overs, the laser and the lamp through them, while the pop-up's Callback2 uses the keypad.
 */
#include "chapters/chapter2/ObjectChapter2.h"

#include "characters/NpcGiveItem.h"
#include "platform/FieldTraits.h"
#include "world/hazards/LaserRotation.h"
#include "world/lights/LightWarning.h"
#include "world/locks/NumberLock.h"

namespace game {

void ObjectChapter2::Describe(engine::TypeBuilder<ObjectChapter2>& t) {
    t.Field("surgeonGiveItem", &ObjectChapter2::surgeonGiveItem)
        .Field("varnholtGiveItem", &ObjectChapter2::varnholtGiveItem)
        .Field("laserRotation", &ObjectChapter2::laserRotation)
        .Field("lightWarning", &ObjectChapter2::lightWarning)
        .Field("numberLock", &ObjectChapter2::numberLock);
}

}  // namespace game
