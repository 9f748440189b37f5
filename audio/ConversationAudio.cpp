#include "audio/ConversationAudio.h"

#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Prefs.h"

namespace game {

void ConversationAudio::Describe(engine::TypeBuilder<ConversationAudio>& t) {
    t.Field("audioSource", &ConversationAudio::audioSource)
        .Field("canPlayAudio", &ConversationAudio::canPlayAudio)
        .Method("LoadVoice", &ConversationAudio::LoadVoice);
}

void ConversationAudio::OnStart() {
    canPlayAudio = !engine::Prefs::HasKey(Constant::isSound) || engine::Prefs::GetInt(Constant::isSound) > 0;
}

void ConversationAudio::LoadVoice(std::string audioname) {
    if (!canPlayAudio) return;
    audioClip = engine::Assets::LoadAudioClipAsync(audioname);
    // Only the newest request plays: a slower earlier load must not cut in after it. The callback
    // is owned by this component, so it is dropped if the component is gone by then.
    engine::AudioClipHandle mine = audioClip;
    audioClip.AddCompleted(*this, [this, mine](const engine::AudioClipHandle& done) {
        if (!(mine == audioClip)) return;
        if (done.Status() != engine::OperationStatus::Succeeded) {
            // The earlier line must not go on as if it were this one.
            audioSource->Stop();
            audioSource->SetClip(nullptr);
            return;
        }
        PlaySound(done.Result());
    });
}

void ConversationAudio::PlaySound(const engine::AudioClipPtr& clip) {
    // A line loaded while the game is paused waits paused, like the rest of the audio. The flag is
    // ours: a source that had nothing to pause does not remember the pause.
    audioSource->SetClip(clip);
    audioSource->Stop();
    audioSource->Play();
    if (paused_) audioSource->Pause();
}

void ConversationAudio::SetPaused(bool paused) {
    paused_ = paused;
    if (paused)
        audioSource->Pause();
    else
        audioSource->UnPause();
}

}  // namespace game
