#include "audio/AudioManager.h"

#include "core/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace game {

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Field("canPlaySound", &AudioManager::canPlaySound)
        .Field("canPlayMusic", &AudioManager::canPlayMusic)
        .Method("PLaySound", &AudioManager::PLaySound);
}

void AudioManager::OnCreate() { ins = this; }

void AudioManager::OnStart() {
    canPlaySound = !engine::Prefs::HasKey(Constant::isSound) || engine::Prefs::GetInt(Constant::isSound) > 0;
    canPlayMusic = !engine::Prefs::HasKey(Constant::isMusic) || engine::Prefs::GetInt(Constant::isMusic) > 0;
}

void AudioManager::PLaySound(std::string name) {
    if (canPlaySound) engine::Log::Debug("sound: " + name);
}

}  // namespace game
