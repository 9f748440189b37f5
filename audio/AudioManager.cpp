/*
 * Runs the scene's music, named effects and conversation voice behind one object, which OnCreate
 * publishes through the static ins. Two stored switches decide what may start: the music one is
 * tested in PlayMusic, the sound one in PLaySound and PauseSound. Pausing and resuming reach the
 * sound controller and the voice directly, while other objects are told through the pauseSound and
 * resumeSound events.
 */
#include "audio/AudioManager.h"

#include <algorithm>

#include "audio/ConversationAudio.h"
#include "audio/sonexa/SoundController.h"
#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"

namespace game {

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Field("pauseSound", &AudioManager::pauseSound)
        .Field("resumeSound", &AudioManager::resumeSound)
        .Field("musicAudio", &AudioManager::musicAudio)
        .Field("soundController", &AudioManager::soundController)
        .Field("conversationAudio", &AudioManager::conversationAudio)
        .Field("canPlaySound", &AudioManager::canPlaySound)
        .Field("canPlayMusic", &AudioManager::canPlayMusic)
        .Field("clips", &AudioManager::clips)
        .Method("ResetMusic", &AudioManager::ResetMusic)
        .Method("PLaySound", &AudioManager::PLaySound)
        .Method("Pause", &AudioManager::Pause)
        .Method("PauseSound", &AudioManager::PauseSound)
        .Method("ResumeSound", &AudioManager::ResumeSound)
        .Method("Resume", &AudioManager::Resume)
        .Method("PauseMusic", &AudioManager::PauseMusic)
        .Method("ResumeMusic", &AudioManager::ResumeMusic);
}

namespace {
// A key that was never stored counts as on; a stored 1 is on and a stored 0 is off.
bool SwitchOn(std::string_view key) { return !engine::Prefs::HasKey(key) || engine::Prefs::GetInt(key) > 0; }
}  // namespace

// The switches are read when the manager is made too, so objects that ask before its start (a
// drone driven from the scene's first frame) see the stored switch, not the default.
void AudioManager::OnCreate() {
    ins = this;
    ReadSwitches();
}

void AudioManager::OnStart() {
    ReadSwitches();
    PlayMusic(0, 1);
}

void AudioManager::ReadSwitches() {
    canPlaySound = SwitchOn(Constant::isSound);
    canPlayMusic = SwitchOn(Constant::isMusic);
}

void AudioManager::PlayMusic(int index, float volume) {
    if (!canPlayMusic) return;
    musicAudio->SetClip(engine::At(clips, index));
    musicAudio->loop = true;
    musicAudio->volume = volume;
    // Stop before Play makes the track start from its beginning even if the source was already
    // playing.
    musicAudio->Stop();
    musicAudio->Play();
}

void AudioManager::ResetMusic(float time) { StartRoutine(FadeAndReset(time)); }

engine::Routine AudioManager::FadeAndReset(float time) {
    float t = time;
    while (t > 0) {
        // The clamp keeps a long frame from taking t below zero: with time 2 and a frame of 0.5, t
        // becomes 1.5 and the volume 0.75. A time of 0 skips the loop, so nothing is divided by
        // it.
        t = std::clamp(t - engine::Time::DeltaTime(), 0.0f, time);
        musicAudio->volume = t / time;
        co_await engine::NextFrame();
    }
    PlayMusic(0, 1);
}

void AudioManager::PLaySound(std::string name) {
    if (!canPlaySound) return;
    Sonexa::PlaySoundSettings settings;
    settings.Init();
    settings.name = std::move(name);
    soundController->Play(settings);
}

void AudioManager::PauseVoice(bool paused) {
    conversationAudio->SetPaused(paused);
}

void AudioManager::Pause() {
    musicAudio->Pause();
    PauseSound();
}

void AudioManager::PauseSound() {
    if (!canPlaySound) return;
    soundController->PauseAll();
    PauseVoice(true);
    pauseSound.Raise();
}

void AudioManager::ResumeSound() {
    // Unlike PauseSound this ignores the switch, so cues and a voice paused before it was turned
    // off can still be resumed.
    resumeSound.Raise();
    PauseVoice(false);
    soundController->ResumeAll();
}

void AudioManager::Resume() {
    ResumeSound();
    musicAudio->UnPause();
}

void AudioManager::PauseMusic() { musicAudio->Pause(); }
void AudioManager::ResumeMusic() { musicAudio->UnPause(); }

}  // namespace game
