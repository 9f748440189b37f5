/*
 * Drives both switches through one helper, so that the tick, the volume and the pref change
 * together. SetSound and SetMusic settle their flag and hand it to Apply; CheckStart reads the
 * stored flags first and then runs both. OpenStore stands apart and tries two links in turn.
 */
#include "shell/Setting.h"

#include "common/Constant.h"
#include "platform/Application.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/PhoneServices.h"

namespace game {

namespace {

// Off sets the volume to 0 and neither stops nor pauses the source. The pref is written as 1 or 0,
// which CheckStart reads back with `> 0`.
void Apply(bool on, engine::Ref<engine::Object>& tick, engine::Ref<engine::AudioSource>& source,
           std::string_view key) {
    tick->SetActive(on);
    source->volume = on ? 1.0f : 0.0f;
    engine::Prefs::SetInt(key, on ? 1 : 0);
}
}  // namespace

void Setting::Describe(engine::TypeBuilder<Setting>& t) {
    t.Field("appPackageName", &Setting::appPackageName)
        .Field("soundAudio", &Setting::soundAudio)
        .Field("musicAudio", &Setting::musicAudio)
        .Field("slider", &Setting::slider)
        .Field("iconCheckMusic", &Setting::iconCheckMusic)
        .Field("iconCheckSound", &Setting::iconCheckSound)
        .Field("Update", &Setting::Update)
        .Field("isSound", &Setting::isSound)
        .Field("isMusic", &Setting::isMusic)
        .Method("SetSound", &Setting::SetSound)
        .Method("SetMusic", &Setting::SetMusic)
        .Method("CheckStart", &Setting::CheckStart)
        .Method("OpenStore", &Setting::OpenStore);
}

void Setting::SetSound(bool ischange) {
    if (ischange) isSound = !isSound;
    Apply(isSound, iconCheckSound, soundAudio, Constant::isSound);
}

void Setting::SetMusic(bool ischange) {
    if (ischange) isMusic = !isMusic;
    Apply(isMusic, iconCheckMusic, musicAudio, Constant::isMusic);
}

void Setting::CheckStart() {
    // Without a stored key the flag keeps the value it already has.
    if (engine::Prefs::HasKey(Constant::isSound)) isSound = engine::Prefs::GetInt(Constant::isSound) > 0;
    if (engine::Prefs::HasKey(Constant::isMusic)) isMusic = engine::Prefs::GetInt(Constant::isMusic) > 0;
    // False applies the flags as they are; true would flip the player's choice at every menu
    // start. On a first visit these calls also create the prefs.
    SetSound(false);
    SetMusic(false);
}

// The store's links come from settings/services.json ("storeAppLink", "storeWebLink"), each
// followed by the package name.
void Setting::OpenStore() {
    const engine::PhoneServices& services = engine::PhoneServices::Current();
    // The web link is tried only after an EngineError; other exceptions, and an error from the
    // second attempt, go on to the caller.
    try {
        engine::Application::OpenURL(services.Setting("storeAppLink") + appPackageName);
    } catch (const engine::EngineError&) {
        engine::Application::OpenURL(services.Setting("storeWebLink") + appPackageName);
    }
}

}  // namespace game
