#pragma once
// The scene's one audio facade: music by track index, named sound effects, global pause and
// resume, and the sound and music switches from the menu.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"
#include "platform/audio/AudioClip.h"

namespace engine {
class AudioSource;
}
namespace Sonexa {
class SoundController;
}

namespace game {

class ConversationAudio;

class AudioManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<AudioManager>& t);

    static inline engine::Ref<AudioManager> ins;

    void OnCreate() override;
    void OnStart() override;

    void PlayMusic(int index, float volume);
    void ResetMusic(float time);
    void PLaySound(std::string name);
    void Pause();
    void PauseSound();
    void ResumeSound();
    void Resume();
    void PauseMusic();
    void ResumeMusic();

    engine::SceneEvent pauseSound;
    engine::SceneEvent resumeSound;
    engine::Ref<engine::AudioSource> musicAudio;
    engine::Ref<Sonexa::SoundController> soundController;
    engine::Ref<ConversationAudio> conversationAudio;
    bool canPlaySound = true;
    bool canPlayMusic = true;
    std::vector<engine::AudioClipPtr> clips;

private:
    void ReadSwitches();
    engine::Routine FadeAndReset(float time);
    void PauseVoice(bool paused);
};

}  // namespace game
