/*
 * Registers the two action component references by name and adds no behaviour to the walker it
 * derives from.
 */
#include "characters/WozzleControl.h"

#include "characters/WozzleKickRemote.h"
#include "characters/WozzlePickupHammer.h"
#include "platform/FieldTraits.h"

namespace game {

void WozzleControl::Describe(engine::TypeBuilder<WozzleControl>& t) {
    t.Field("kickRemote", &WozzleControl::kickRemote).Field("pickupHammer", &WozzleControl::pickupHammer);
}

}  // namespace game
