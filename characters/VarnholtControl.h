#pragma once
// The lawman: walks like any character; chapter 3 has him kill the player.
#include "characters/NpcControl.h"

namespace game {

class VarnholtControl : public NpcControl {
public:
    static void Describe(engine::TypeBuilder<VarnholtControl>& t);

    void KillPlayer();
    void PLayerShake();
};

}  // namespace game
