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
    // Completion of a load: the clip replaces the source's and plays from its start.
    void PlaySound(const engine::AudioClipPtr& clip);

    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipHandle audioClip;
    bool canPlayAudio = true;
};

}  // namespace game
