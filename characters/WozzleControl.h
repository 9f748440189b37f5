#pragma once
// The friendly character of chapter 4: a walker whose kick of the remote and hammer are its two
// action components, which the chapter script calls through these fields.
#include "characters/NpcControl.h"

namespace game {

class WozzleKickRemote;
class WozzlePickupHammer;

class WozzleControl : public NpcControl {
public:
    static void Describe(engine::TypeBuilder<WozzleControl>& t);

    engine::Ref<WozzleKickRemote> kickRemote;
    engine::Ref<WozzlePickupHammer> pickupHammer;
};

}  // namespace game
