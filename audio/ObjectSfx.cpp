/*
 * Ties one audio source to the scene's AudioManager. Subscribe links the manager's pause and
 * resume events to Pause and Resume here, from both OnEnable and OnStart, and OnDisable takes one
 * pair of listeners off again. Each operation on the source first asks CanPlay, which reads the
 * manager's sound switch at that moment.
 */
#include "audio/ObjectSfx.h"

#include "audio/AudioManager.h"
#include "platform/FieldTraits.h"
#include "platform/audio/AudioSource.h"

namespace game {

void ObjectSfx::Describe(engine::TypeBuilder<ObjectSfx>& t) {
    t.Field("audioSource", &ObjectSfx::audioSource)
        .Field("playerOnAwake", &ObjectSfx::playerOnAwake)
        .Method("Play", &ObjectSfx::Play)
        .Method("Stop", &ObjectSfx::Stop)
        .Method("PlayOneShot", &ObjectSfx::PlayOneShot)
        .Method("Pause", &ObjectSfx::Pause)
        .Method("Resume", &ObjectSfx::Resume);
}

void ObjectSfx::Subscribe() {
    AudioManager* manager = AudioManager::ins.Get();
    // If ins is not set yet when the object is enabled, nothing is subscribed then, and OnStart
    // tries again.
    if (!manager) return;
    pauseIds_.push_back(manager->pauseSound.AddListener(*this, [this] { Pause(); }));
    resumeIds_.push_back(manager->resumeSound.AddListener(*this, [this] { Resume(); }));
}

void ObjectSfx::OnStart() {
    Subscribe();
    if (playerOnAwake) Play();
}

void ObjectSfx::OnEnable() { Subscribe(); }

void ObjectSfx::OnDisable() {
    AudioManager* manager = AudioManager::ins.Get();
    if (!manager) return;
    // One id per list is dropped per disable, the newest. The lists are checked for being empty
    // because Subscribe may have found no manager.
    if (!pauseIds_.empty()) {
        manager->pauseSound.RemoveListener(pauseIds_.back());
        pauseIds_.pop_back();
    }
    if (!resumeIds_.empty()) {
        manager->resumeSound.RemoveListener(resumeIds_.back());
        resumeIds_.pop_back();
    }
}

// Every operation follows the switch as the manager holds it; no manager, no sound.
bool ObjectSfx::CanPlay() const {
    AudioManager* manager = AudioManager::ins.Get();
    return manager && manager->canPlaySound;
}

void ObjectSfx::Play() {
    if (!CanPlay()) return;
    audioSource->Play();
    audioSource->loop = true;
}

void ObjectSfx::Stop() {
    if (CanPlay()) audioSource->Stop();
}

void ObjectSfx::PlayOneShot() {
    if (CanPlay()) audioSource->PlayOneShot(audioSource->Clip());
}

void ObjectSfx::Pause() {
    if (CanPlay()) audioSource->Pause();
}

void ObjectSfx::Resume() {
    if (CanPlay()) audioSource->UnPause();
}

}  // namespace game
