#pragma once
// The handle a caller holds for a started sound. It reaches its cue until the cue ends, and keeps
// what it played so the controller can replay it on a new cue.
#include <memory>

#include "audio/sonexa/ISoundCue.h"

namespace Sonexa {

using SoundCuePtr = std::shared_ptr<SoundCue>;

class SoundCueProxy : public ISoundCue, public std::enable_shared_from_this<SoundCueProxy> {
public:
    static constexpr int kDetachedID = -999;

    SoundCuePtr SoundCue() const { return _soundCue.lock(); }
    void SoundCue(const SoundCuePtr& cue) { _soundCue = cue; }

    PlayEndedCallback OnPlayEnded() const override;
    void OnPlayEnded(PlayEndedCallback callback) override;
    CueEndedCallback OnPlayCueEnded() const override;
    void OnPlayCueEnded(CueEndedCallback callback) override;
    engine::Ref<SoundObject> AudioObject() const override;
    void AudioObject(engine::Ref<SoundObject> object) override;
    const SoundCueData& Data() const override { return _data; }
    bool IsPlaying() const override;
    int ID() const override;
    void Play(const SoundCueData& data) override;
    void Pause() override;
    void Resume() override;
    void Stop(bool shouldCallOnFinishedCue) override;

private:
    // Weak: a handle outliving the controller reads as detached.
    std::weak_ptr<Sonexa::SoundCue> _soundCue;
    SoundCueData _data;
};

}  // namespace Sonexa
