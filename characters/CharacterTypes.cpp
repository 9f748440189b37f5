/*
 * Enters the character components in the global type registry, each under a text name and with its
 * base type. One call to RegisterCharacterTypes does the whole set.
 */
#include "characters/CharacterTypes.h"

#include "characters/AlienControl.h"
#include "characters/BrakkaControl.h"
#include "characters/NpcControl.h"
#include "characters/NpcState.h"
#include "characters/ScourellaControl.h"
#include "characters/VarnholtControl.h"
#include "characters/KnockOutAlien.h"
#include "characters/NpcGiveItem.h"
#include "characters/WozzleControl.h"
#include "characters/WozzleKickRemote.h"
#include "characters/WozzlePickupHammer.h"
#include "platform/TypeRegistry.h"
#include "characters/AlienMutterControl.h"
#include "characters/BrakkaGiantControl.h"
#include "characters/NpcLookAt.h"

namespace game {

// A new character component needs its own line here. The second template argument should match the
// class's real base, and the string is a name of its own that does not follow a rename of the
// class.
void RegisterCharacterTypes() {
    auto& r = engine::Registry::Global();
    // Registered ahead of the five characters that name it as their base.
    r.RegisterComponent<NpcControl, engine::Behaviour>("NpcControl");
    r.RegisterComponent<NpcState, engine::Behaviour>("NpcState");
    r.RegisterComponent<AlienControl, NpcControl>("AlienControl");
    r.RegisterComponent<BrakkaControl, NpcControl>("BrakkaControl");
    r.RegisterComponent<ScourellaControl, NpcControl>("ScourellaControl");
    r.RegisterComponent<VarnholtControl, NpcControl>("VarnholtControl");
    r.RegisterComponent<WozzleControl, NpcControl>("WozzleControl");
    r.RegisterComponent<WozzleKickRemote, engine::Behaviour>("WozzleKickRemote");
    r.RegisterComponent<WozzlePickupHammer, engine::Behaviour>("WozzlePickupHammer");
    r.RegisterComponent<NpcGiveItem, engine::Behaviour>("NpcGiveItem");
    r.RegisterComponent<KnockOutAlien, engine::Behaviour>("KnockOutAlien");
    r.RegisterComponent<NpcLookAt, engine::Behaviour>("NpcLookAt");
    // Based on Behaviour, not NpcControl: the giant has none of the walking, waypoint or chase
    // code that BrakkaControl inherits.
    r.RegisterComponent<BrakkaGiantControl, engine::Behaviour>("BrakkaGiantControl");
    r.RegisterComponent<AlienMutterControl, engine::Behaviour>("AlienMutterControl");
}

}  // namespace game
