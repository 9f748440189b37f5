#pragma once
// Turns the player model's animation events and the jump into named sounds.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class AudioManager;

class PlayerSfx : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PlayerSfx>& t);

    void OnStart() override;

    void SfxJump();
    // Bound to the walk cycle's animation events.
    void SfxFootStep();

    engine::Ref<AudioManager> audioManager;

private:
    // False in a scene without an audio manager: the model then plays nothing.
    bool FetchAudioManager();
};

}  // namespace game
