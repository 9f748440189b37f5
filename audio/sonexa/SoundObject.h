#pragma once
// A pooled object that plays one sound item at a time for a cue: fades in, watches the playback,
// fades out near the end or when stopped, goes back to its pool holder and reports the end.
//
// The playing, stop and fade routines are kept as per-frame steps rather than coroutines, so a
// warm pool plays sounds without a heap allocation; each step still waits one frame like a routine.
#include <functional>
#include <string>

#include "audio/sonexa/IPoolable.h"
#include "platform/Handle.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"

namespace engine {
class AudioSource;
}

namespace Sonexa {

class SoundObject : public engine::Behaviour, public IPoolable {
public:
    static void Describe(engine::TypeBuilder<SoundObject>& t);

    void Setup(const std::string& id, engine::AudioClipPtr clip, float volume, float fadeInTime, float fadeOutTime,
               const engine::AudioMixerGroup& mixer, float pitch);
    void Play();
    void TestPlay() { Play(); }
    void Pause();
    void Resume();
    void Stop();

    TemplateBasedPool* pool() const override;
    void pool(TemplateBasedPool* value) override;
    bool IsFree() const override { return _isFree; }

    std::string clipName() const;
    engine::AudioSource* source();
    const std::string& ID() const { return _id; }
    bool isDespawnOnFinishedPlaying() const { return _isDespawnOnFinishedPlaying; }
    void isDespawnOnFinishedPlaying(bool value) { _isDespawnOnFinishedPlaying = value; }
    bool IsPaused() const { return _isPaused; }
    // The playing routine runs (an item plays and has not finished or been stopped).
    bool IsRunning() const { return playing_; }

    void OnUpdate() override;
    void OnDestroy() override;

    std::function<void(SoundObject&)> OnFinishedPlaying;
    // Called when the object is destroyed while a cue still plays on it.
    std::function<void(SoundObject&)> OnDestroyed;

private:
    // One fade of the source volume, stepped once per frame after the frame it began in.
    struct Fade {
        bool active = false;
        float start = 0;
        float target = 0;
        float step = 0;
        float x = 0;
        uint64_t frame = 0;
    };
    enum FadeSlot { FadeIn, FadeOutAtEnd, FadeOutOnStop, FadeSlots };

    void BeginFade(FadeSlot slot, float fadeTime, float value);
    void StepFade(Fade& fade);
    // The playing routine's check: fade near the end, finish once the source has stopped.
    void CheckPlayback();
    void Finish();
    void FinishStop();
    void Reset();

    std::string _id;
    engine::AudioClipPtr _clip;
    engine::Ref<engine::AudioSource> _source;
    bool _isPaused = false;
    bool _isFree = true;
    engine::Ref<TemplateBasedPool> _pool;
    float _fadeInTime = 0;
    float _fadeOutTime = 0;
    float _volume = 0;
    float _pitch = 1;
    bool _isDespawnOnFinishedPlaying = true;

    bool playing_ = false;           // the playing routine runs
    bool waitingFadeOut_ = false;    // it waits for its fade near the end
    bool stopping_ = false;          // the stop routine waits for its fade
    uint64_t playingFrame_ = 0;      // frame of its last step
    Fade fades_[FadeSlots];
};

}  // namespace Sonexa
