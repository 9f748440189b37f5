/*
 * Keeps playback as arithmetic on a clip position and a list of one-shots, both moved on by
 * Advance from real frame time. The control methods change that state and pass what happened
 * through Record to the audio system's shared trace. One paused flag covers the clip and the
 * one-shots together, so code that changes it has to consider both. Starting a sound also calls
 * Track, which hands the source to the system.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

namespace {
// Frame times are sums of float steps: a 0.3 s clip must end on frame 18 at 60 fps, not 19.
constexpr double kSlack = 1e-6;
}  // namespace

// The clip field is bound to clip_ itself, so a value written through it does not get the stop and
// rewind of SetClip.
void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("Stop", &AudioSource::Stop);
}

// The entry is reused from record to record, so each field is set here, even an empty clip name; a
// skipped one would show the previous event's value.
void AudioSource::Record(AudioEvent event, const AudioClip* clip, float vol, double position) {
    AudioTrace& trace = AudioSystem::Current().Trace();
    AudioTraceEntry& e = trace.Next();
    e.event = event;
    GetObject().WritePath(e.objectPath);
    if (clip)
        e.clip.assign(clip->Name());
    else
        e.clip.clear();
    e.volume = vol;
    e.muted = mute;
    e.time = engine::Time::UnscaledTimeExact();
    e.position = static_cast<float>(position);
    trace.Commit();
}

void AudioSource::Track() {
    AudioSystem::Current().Track(*this);
}

bool AudioSource::CanPlay(const char* what) {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string("Can not ") + what + " a disabled audio source (" + DebugPath() + ")");
    return false;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    if (playing_) {
        // Recorded before the position and clip change, so the entry names the old clip and where
        // it stopped. One-shots are left alone, so a pause they share stays in force.
        Record(AudioEvent::Stop, clip_.get(), volume, time_);
        playing_ = false;
        if (oneShots_.empty()) paused_ = false;
    }
    time_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    if (!clip_) {
        Log::Debug("AudioSource.Play without a clip (" + DebugPath() + ")");
        return;
    }
    const bool wasPaused = paused_;
    const bool wasPlaying = playing_;
    // Read before the rewind below: at 0.4 s a second Play goes back to 0 and is traced, while at
    // 0 it is not.
    const bool atStart = time_ == 0;
    paused_ = false;
    if (playing_ && !wasPaused) time_ = 0;  // playing again restarts
    playing_ = true;
    // The trace tells what is heard: a paused clip going on is an unpause, not a new start, and a
    // clip asked again before it has moved on (twice in one frame) starts only once.
    if (wasPlaying && wasPaused)
        Record(AudioEvent::UnPause, clip_.get(), volume, time_);
    else if (!wasPlaying || !atStart)
        Record(AudioEvent::Play, clip_.get(), volume, time_);
    Track();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!CanPlay("play")) return;
    if (!clip) {
        Log::Warning("PlayOneShot was called with no clip (" + DebugPath() + ")");
        return;
    }
    // A paused source stays paused: the one-shot is traced now but holds at 0 until the source is
    // unpaused.
    oneShots_.push_back({clip, volumeScale, 0.0});
    Record(AudioEvent::PlayOneShot, clip.get(), volume * volumeScale, 0.0);
    Track();
}

void AudioSource::Pause() {
    if (paused_ || !HasSound()) return;
    paused_ = true;
    // HasSound was true, so with no clip playing there is a one-shot and front() is valid; the
    // oldest stands for them all.
    const AudioClip* what = playing_ ? clip_.get() : oneShots_.front().clip.get();
    Record(AudioEvent::Pause, what, volume, time_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    const AudioClip* what = playing_            ? clip_.get()
                            : oneShots_.empty() ? nullptr
                                                : oneShots_.front().clip.get();
    Record(AudioEvent::UnPause, what, volume, time_);
}

void AudioSource::Stop() {
    if (playing_) Record(AudioEvent::Stop, clip_.get(), volume, time_);
    for (auto& s : oneShots_) Record(AudioEvent::Stop, s.clip.get(), volume * s.volumeScale, s.position);
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::SetTime(float seconds) {
    time_ = clip_ ? std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->Length())) : 0.0;
}

void AudioSource::OnCreate() {
    // Made now so the system never has to be created from inside another system's phase.
    AudioSystem::Current();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(float realDt) {
    if (paused_) return;
    const double step = static_cast<double>(realDt) * std::max(0.0f, pitch);
    if (playing_ && clip_) {
        const double length = clip_->Length();
        time_ += step;
        if (time_ + kSlack >= length) {
            // A zero-length clip ends even when looping, as the wrap divides by the length. With a
            // 0.5 s clip at 1.2 s, floor gives 2 rounds and 0.2 s remains; the max catches the
            // tiny negative left when the slack counts a round early.
            if (loop && length > 0) {
                time_ = std::max(0.0, time_ - length * std::floor((time_ + kSlack) / length));
            } else {
                playing_ = false;
                time_ = 0;
                Record(AudioEvent::End, clip_.get(), volume, length);
            }
        }
    }
    // Ends are recorded in the order the one-shots started.
    std::vector<OneShot> ended;
    for (auto& s : oneShots_) s.position += step;
    // Finished one-shots are copied out and traced after the removal, so a trace listener that
    // starts another one does not change the list while it is walked.
    std::erase_if(oneShots_, [&](const OneShot& s) {
        if (s.position + kSlack < s.clip->Length()) return false;
        ended.push_back(s);
        return true;
    });
    for (auto& s : ended) Record(AudioEvent::End, s.clip.get(), volume * s.volumeScale, s.clip->Length());
}

}  // namespace engine
