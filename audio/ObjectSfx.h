#pragma once
// Wraps one audio source of a world object so it follows the sound switch and the global pause
// of the scene's audio manager.
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class AudioSource;
}

namespace game {

class ObjectSfx : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ObjectSfx>& t);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();
    void PlayOneShot();
    void Pause();
    void Resume();

    engine::Ref<engine::AudioSource> audioSource;
    bool playerOnAwake = true;

private:
    void Subscribe();
    bool CanPlay() const;

    // Listener ids on the audio manager's events, oldest first; enabling while the manager exists
    // and then starting subscribes twice, as the game does.
    std::vector<int> pauseIds_;
    std::vector<int> resumeIds_;
};

}  // namespace game
