#pragma once
// Plays a resolved list of sound items one after another on one pooled sound object, optionally
// looping the list, and reports each item's end and the cue's end. Cues are reused by the cue
// manager; callers hold a SoundCueProxy instead.
#include <cstdint>
#include <functional>
#include <memory>

#include "audio/sonexa/ISoundCue.h"
#include "platform/audio/AudioClip.h"

namespace Sonexa {

class SoundCueProxy;

class SoundCue : public ISoundCue {
public:
    using KilledCallback = std::function<void(SoundCue&, const std::shared_ptr<SoundCueProxy>&)>;

    SoundCue() = default;
    explicit SoundCue(int id) : ID_(id) {}
    ~SoundCue() override;
    SoundCue(const SoundCue&) = delete;
    SoundCue& operator=(const SoundCue&) = delete;

    PlayEndedCallback OnPlayEnded() const override { return onPlayEnded_; }
    void OnPlayEnded(PlayEndedCallback callback) override { onPlayEnded_ = std::move(callback); }
    CueEndedCallback OnPlayCueEnded() const override { return onPlayCueEnded_; }
    void OnPlayCueEnded(CueEndedCallback callback) override { onPlayCueEnded_ = std::move(callback); }
    KilledCallback OnPlayKilled() const { return onPlayKilled_; }
    void OnPlayKilled(KilledCallback callback) { onPlayKilled_ = std::move(callback); }
    engine::Ref<SoundObject> AudioObject() const override { return audioObject_; }
    void AudioObject(engine::Ref<SoundObject> object) override { audioObject_ = std::move(object); }
    const SoundCueData& Data() const override { return _data; }
    bool IsPlaying() const override { return isPlaying_; }
    int ID() const override { return ID_; }

    void Play(const SoundCueData& data) override;
    void Play(const SoundCueData& data, std::shared_ptr<SoundCueProxy> proxy);
    void Pause() override;
    void Resume() override;
    void Stop(bool shouldCallOnFinishedCue) override;

    // A start that found nothing to play: the cue lets go of its handle and sends its object back
    // to the pool, so neither can reach what a later request plays on them.
    void Abandon();

    // Which start of the cue this is; the cue manager uses it to tell old plays from new ones.
    uint64_t PlaySerial() const { return serial_; }
    void PlaySerial(uint64_t serial) { serial_ = serial; }

private:
    bool TryPlayNext();
    void PlayCurrentItem();
    void OnFinishedPlaying_handler(SoundObject& obj);
    void OnDestroyed_handler(SoundObject& obj);
    static const engine::AudioClipPtr& GetRandomClip(const std::vector<engine::AudioClipPtr>& clips);
    // Clears what the cue set on its object, so a later use of the object does not reach the cue.
    void ReleaseObject(SoundObject& obj);

    PlayEndedCallback onPlayEnded_;
    CueEndedCallback onPlayCueEnded_;
    KilledCallback onPlayKilled_;
    engine::Ref<SoundObject> audioObject_;
    bool isPlaying_ = false;
    int ID_ = 0;
    size_t _currentItem = 0;
    SoundCueData _data;
    std::shared_ptr<SoundCueProxy> _currentProxy;
    uint64_t serial_ = 0;
    uint64_t runs_ = 0;  // grows on every successful start
};

}  // namespace Sonexa
