#pragma once
// A sound emitter: plays its clip (and one-shots over it) by keeping time against the clip's
// length on real time, so it goes on at time scale 0 unless paused. Every start, stop, pause and
// end is written to the audio trace.
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioTrace.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    static void Describe(TypeBuilder<AudioSource>& t);

    const AudioClipPtr& Clip() const { return clip_; }
    // A different clip stops what the source plays.
    void SetClip(AudioClipPtr clip);

    // Playing a paused source continues it (traced as an unpause); playing a playing one starts it
    // again; a stopped one starts at Time() (0 unless set).
    void Play();
    // Plays `clip` once over whatever plays; it ends by itself and is not looped.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot and rewinds.
    void Stop();

    // True while the clip or a one-shot plays and the source is not paused.
    bool IsPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }
    bool IsPaused() const { return paused_; }
    // Playback position of the clip, in seconds.
    float Time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);
    int OneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    float volume = 1;
    float pitch = 1;  // scales the playback speed; 0 or less holds the position
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // play whenever the source becomes enabled
    AudioMixerGroup outputAudioMixerGroup;
    float spatialBlend = 0;

private:
    friend class AudioSystem;
    struct OneShot {
        AudioClipPtr clip;
        float volumeScale;
        double position;
    };

    // Moves playback on by `realDt` seconds; called by the audio system.
    void Advance(float realDt);
    bool HasSound() const { return playing_ || !oneShots_.empty(); }
    void Record(AudioEvent event, const AudioClip* clip, float volume, double position);
    void Track();
    bool CanPlay(const char* what);

    AudioClipPtr clip_;
    bool playing_ = false;  // the clip has been started and has not ended or stopped (it may be paused)
    bool paused_ = false;
    bool tracked_ = false;  // in the audio system's list of sources that sound
    double time_ = 0;
    std::vector<OneShot> oneShots_;
};

// Where the scene is heard from. Only the enabled flag matters: switching listeners is enabling
// one and disabling the other.
class AudioListener : public Behaviour {
public:
    static void Describe(TypeBuilder<AudioListener>&) {}
};

}  // namespace engine
