/*
 * Plays the footstep and jump sounds by name through the scene's AudioManager, which applies the
 * sound switch.
 */
#include "audio/PlayerSfx.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/FieldTraits.h"

namespace game {

void PlayerSfx::Describe(engine::TypeBuilder<PlayerSfx>& t) {
    t.Field("audioManager", &PlayerSfx::audioManager).Method("SfxJump", &PlayerSfx::SfxJump)
        .Method("SfxFootStep", &PlayerSfx::SfxFootStep);
}

void PlayerSfx::OnStart() { FetchAudioManager(); }

bool PlayerSfx::FetchAudioManager() {
    // An assigned manager is kept; otherwise ins is looked up on each call, so a manager that
    // appears after OnStart is still found.
    if (!audioManager) audioManager = AudioManager::ins;
    return static_cast<bool>(audioManager);
}

void PlayerSfx::SfxFootStep() {
    if (FetchAudioManager()) audioManager->PLaySound(std::string(Constant::footstep));
}

void PlayerSfx::SfxJump() {
    if (FetchAudioManager()) audioManager->PLaySound(std::string(Constant::jump));
}

}  // namespace game
