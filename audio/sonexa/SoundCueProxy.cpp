/*
 * Each call locks the weak reference to the cue and passes on to it, so the cue stays alive at
 * least until the call returns. Once the cue is gone, getters answer with empty values, false or
 * kDetachedID, and setters do nothing. Play, Pause, Resume and Stop log an error instead.
 */
#include "audio/sonexa/SoundCueProxy.h"

#include "audio/sonexa/SoundCue.h"
#include "audio/sonexa/SoundObject.h"
#include "platform/Log.h"

namespace Sonexa {

PlayEndedCallback SoundCueProxy::OnPlayEnded() const {
    auto cue = _soundCue.lock();
    return cue ? cue->OnPlayEnded() : nullptr;
}

// A callback given to a detached handle is dropped, not kept for a later cue.
void SoundCueProxy::OnPlayEnded(PlayEndedCallback callback) {
    if (auto cue = _soundCue.lock()) cue->OnPlayEnded(std::move(callback));
}

CueEndedCallback SoundCueProxy::OnPlayCueEnded() const {
    auto cue = _soundCue.lock();
    return cue ? cue->OnPlayCueEnded() : nullptr;
}

void SoundCueProxy::OnPlayCueEnded(CueEndedCallback callback) {
    if (auto cue = _soundCue.lock()) cue->OnPlayCueEnded(std::move(callback));
}

engine::Ref<SoundObject> SoundCueProxy::AudioObject() const {
    auto cue = _soundCue.lock();
    return cue ? cue->AudioObject() : engine::Ref<SoundObject>();
}

void SoundCueProxy::AudioObject(engine::Ref<SoundObject> object) {
    if (auto cue = _soundCue.lock()) cue->AudioObject(std::move(object));
}

bool SoundCueProxy::IsPlaying() const {
    auto cue = _soundCue.lock();
    return cue && cue->IsPlaying();
}

int SoundCueProxy::ID() const {
    auto cue = _soundCue.lock();
    return cue ? cue->ID() : kDetachedID;
}

// The handle must be owned by a shared_ptr, since shared_from_this throws otherwise. The cue then
// holds the handle strongly while the handle holds the cue weakly, so the two form no ownership
// cycle.
void SoundCueProxy::Play(const SoundCueData& data) {
    // Stored before the cue is looked up, so Data() returns it even when no cue is there.
    _data = data;
    if (auto cue = _soundCue.lock())
        cue->Play(_data, shared_from_this());
    else
        engine::Log::Error("NO SOUND CUE to play!!!");
}

void SoundCueProxy::Pause() {
    if (auto cue = _soundCue.lock())
        cue->Pause();
    else
        engine::Log::Error("NO SOUND CUE to pause!!!");
}

void SoundCueProxy::Resume() {
    if (auto cue = _soundCue.lock())
        cue->Resume();
    else
        engine::Log::Error("NO SOUND CUE to Resume!!!");
}

void SoundCueProxy::Stop(bool shouldCallOnFinishedCue) {
    if (auto cue = _soundCue.lock())
        cue->Stop(shouldCallOnFinishedCue);
    else
        engine::Log::Error("NO SOUND CUE to Stop!!!");
}

}  // namespace Sonexa
