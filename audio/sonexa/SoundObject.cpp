/*
 * Setup stores an item's settings, Play hands them to the audio source, and OnUpdate then moves
 * everything on once per frame. It steps the active fades first, then either waits for the stop
 * fade or checks whether the clip is near its end or over. A natural end goes through Finish and a
 * requested one through FinishStop; both reset the object before they report.
 */
#include "audio/sonexa/SoundObject.h"

#include <algorithm>

#include "audio/sonexa/ObjectPool.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"

namespace Sonexa {

void SoundObject::Describe(engine::TypeBuilder<SoundObject>& t) {
    t.Field("_isDespawnOnFinishedPlaying", &SoundObject::_isDespawnOnFinishedPlaying)
        .Method("TestPlay", &SoundObject::TestPlay)
        .Method("Pause", &SoundObject::Pause)
        .Method("Resume", &SoundObject::Resume)
        .Method("Stop", &SoundObject::Stop);
}

TemplateBasedPool* SoundObject::pool() const { return _pool.Get(); }
void SoundObject::pool(TemplateBasedPool* value) { _pool = value; }

std::string SoundObject::clipName() const { return _clip ? _clip->Name() : std::string("NONE"); }

engine::AudioSource* SoundObject::source() {
    if (!_source) _source = GetComponent<engine::AudioSource>();
    return _source.Get();
}

void SoundObject::Setup(const std::string& id, engine::AudioClipPtr clip, float volume, float fadeInTime,
                        float fadeOutTime, const engine::AudioMixerGroup& mixer, float pitch) {
    _id = id;
    _clip = std::move(clip);
    if (GetObject().Name() != id) GetObject().SetName(id);
    engine::AudioSource& s = *engine::Ref<engine::AudioSource>(source());
    // The fade in starts from the source's current volume, so it has to be silent here.
    s.volume = 0;
    s.SetTime(0);
    s.outputAudioMixerGroup = mixer;
    _fadeInTime = fadeInTime;
    _fadeOutTime = fadeOutTime;
    _volume = volume;
    _pitch = pitch;
}

void SoundObject::Play() {
    engine::AudioSource& s = *engine::Ref<engine::AudioSource>(source());
    s.SetClip(_clip);
    GetObject().SetActive(true);
    s.pitch = _pitch;
    BeginFade(FadeIn, _fadeInTime, _volume);
    s.Play();
    _isFree = false;
    playing_ = true;
    waitingFadeOut_ = false;
    // Marks this frame as done, so the first playback check comes in the next one.
    playingFrame_ = engine::Time::FrameCount();
}

void SoundObject::Pause() {
    if (!source()) return;
    // A paused source does not count as playing; without this flag the playback check would take
    // the pause for the end of the item.
    _isPaused = true;
    _source->Pause();
}

void SoundObject::Resume() {
    if (!source()) return;
    _source->Play();
    _isPaused = false;
}

void SoundObject::Stop() {
    // Also makes a second Stop during the stop fade do nothing.
    if (!playing_) return;
    playing_ = false;
    waitingFadeOut_ = false;
    BeginFade(FadeOutOnStop, _fadeOutTime, 0);
    if (fades_[FadeOutOnStop].active)
        stopping_ = true;
    else
        FinishStop();
}

void SoundObject::BeginFade(FadeSlot slot, float fadeTime, float value) {
    Fade& f = fades_[slot];
    // Ends an earlier fade in this slot even if the new one is instant. Callers read active
    // afterwards to learn whether there is a fade to wait for.
    f.active = false;
    engine::AudioSource* s = source();
    const float dt = engine::Time::DeltaTime();
    // A frame without scaled time would give a step of 0 and a fade that never ends.
    if (fadeTime < 0.1f || dt <= 0) {
        if (s) s->volume = value;
        return;
    }
    f.start = s ? s->volume : 0;
    f.target = value;
    // The share of the fade done per frame: 0.5 s at a frame time of 0.02 s gives 0.04, so about
    // 25 steps.
    f.step = 1.0f / (fadeTime / dt);
    f.x = 0;
    f.frame = engine::Time::FrameCount();
    f.active = true;
    if (s) s->volume = f.start;
}

void SoundObject::StepFade(Fade& f) {
    f.x += f.step;
    engine::AudioSource* s = source();
    if (f.x >= 1) {
        f.active = false;
        if (s) s->volume = f.target;
        return;
    }
    const float u = std::clamp(f.x, 0.0f, 1.0f);
    // Eases in and out. At x = 0.25 the curve gives 0.15625, so a fade from 0.8 to 0 stands at
    // 0.675.
    if (s) s->volume = f.start + (f.target - f.start) * (3 * u * u - 2 * u * u * u);
}

void SoundObject::OnUpdate() {
    const uint64_t now = engine::Time::FrameCount();
    // Slots are stepped in enum order and write the same volume, so the stop fade wins over the
    // end fade, and that one over the fade in.
    for (Fade& f : fades_) {
        if (!f.active || f.frame >= now) continue;
        f.frame = now;
        StepFade(f);
    }
    if (stopping_) {
        if (!fades_[FadeOutOnStop].active) FinishStop();
        return;
    }
    if (!playing_ || playingFrame_ >= now) return;
    playingFrame_ = now;
    if (waitingFadeOut_) {
        if (fades_[FadeOutAtEnd].active) return;
        waitingFadeOut_ = false;
        // Back from the fade: the routine goes on to its finish test in the same frame.
        engine::AudioSource* s = source();
        if (s && !s->IsPlaying() && !_isPaused) Finish();
        return;
    }
    CheckPlayback();
}

void SoundObject::CheckPlayback() {
    engine::AudioSource* s = source();
    if (!s) return;
    // A 10 s clip with a 2 s fade out starts fading at 8 s. A fade under 0.1 s silences the source
    // at once and leaves nothing to wait for, so the finish test below runs in the same frame.
    if (_clip && s->Time() >= _clip->Length() - _fadeOutTime) {
        BeginFade(FadeOutAtEnd, _fadeOutTime, 0);
        if (fades_[FadeOutAtEnd].active) {
            waitingFadeOut_ = true;
            return;
        }
    }
    if (!s->IsPlaying() && !_isPaused) Finish();
}

void SoundObject::Reset() {
    if (engine::AudioSource* s = source()) {
        s->SetClip(nullptr);
        s->SetTime(0);
    }
    playing_ = false;
    waitingFadeOut_ = false;
    // A fade still under way (an end fade cut short by an instant stop) would go on stepping the
    // volume of the object's next item.
    stopping_ = false;
    for (Fade& f : fades_) f = Fade{};
    _volume = 0;
    _isFree = true;
    // Comes last, so the pool gets the object back already cleared.
    if (_isDespawnOnFinishedPlaying)
        if (TemplateBasedPool* p = pool()) p->Despawn(GetObject());
}

void SoundObject::Finish() {
    // Must come before the callback, which may set up and start the next item on this object; a
    // later reset would wipe it.
    Reset();
    if (OnFinishedPlaying) {
        // Copied because the cue clears OnFinishedPlaying from inside this call.
        auto callback = OnFinishedPlaying;
        callback(*this);
    }
}

void SoundObject::FinishStop() {
    stopping_ = false;
    if (engine::AudioSource* s = source()) {
        s->Stop();
        s->pitch = 1;
    }
    // A stopped object must not keep its cue's pause: its next item would never be seen to end.
    _isPaused = false;
    Reset();
    // Empty when the stop came from the cue, which cleared it beforehand.
    if (OnFinishedPlaying) {
        auto callback = OnFinishedPlaying;
        callback(*this);
    }
}

void SoundObject::OnDestroy() {
    if (OnDestroyed) {
        // Moved out first, so the handler can clear OnDestroyed without destroying the function
        // that is running.
        auto callback = std::move(OnDestroyed);
        OnDestroyed = nullptr;
        callback(*this);
    }
}

}  // namespace Sonexa
