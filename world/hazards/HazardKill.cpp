/*
 * Starts the sound and the death pose at once through the global audio and player instances, and
 * hands the delay on to Player::IsDie.
 */
#include "world/hazards/HazardKill.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/animation/Animator.h"

namespace game {

void HazardKill(std::string_view sound, float delay) {
    AudioManager::ins->PLaySound(std::string(sound));
    Player::ins->playerController->animator->SetBool(Constant::IsDie, true);
    Player::ins->IsDie(delay);
}

}  // namespace game
