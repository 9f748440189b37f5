#include "characters/VarnholtControl.h"

#include "common/Constant.h"
#include "core/player/Player.h"

namespace game {

void VarnholtControl::Describe(engine::TypeBuilder<VarnholtControl>& t) {
    t.Method("KillPlayer", &VarnholtControl::KillPlayer);
    t.Method("PLayerShake", &VarnholtControl::PLayerShake);
}

// The walk, the agent and the walk blend are the chapter script's to manage around this kill.
void VarnholtControl::KillPlayer() {
    if (Player::Dead()) return;
    AttackPlayer(1.5f);
    PullInPlayerCamera();
}

void VarnholtControl::PLayerShake() {
    ShakePlayerCamera(1.0f);
    PlaySound(Constant::killplayer);
}

}  // namespace game
