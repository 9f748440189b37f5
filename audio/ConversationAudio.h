#pragma once
// Plays the voice clip of a conversation line, loaded by the line's key.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"

namespace game {

class ConversationAudio : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ConversationAudio>& t);

    void OnStart() override;

    void LoadVoice(std::string audioname);
    // Completion of a load: the clip replaces the source's and plays from its start (paused while
    // the voice is paused).
    void PlaySound(const engine::AudioClipPtr& clip);
    // Pauses or resumes the voice. A line that arrives while paused waits paused for the resume,
    // whether or not one was playing when the pause came.
    void SetPaused(bool paused);

    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipHandle audioClip;
    bool canPlayAudio = true;

private:
    bool paused_ = false;
};

}  // namespace game
