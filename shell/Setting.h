#pragma once
// The menu's settings panel: sound and music switches with their tick icons and stored values,
// the look-sensitivity slider, the store link, and the update button the version check shows.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class AudioSource;
class Slider;
}  // namespace engine

namespace game {

class Setting : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Setting>& t);

    // `ischange` flips the switch first; either way the tick, the source and the pref follow it.
    void SetSound(bool ischange);
    void SetMusic(bool ischange);
    // Takes the stored switches over the scene's, then applies and stores both.
    void CheckStart();
    // The store application's link; when no application takes it, the store's web page.
    void OpenStore();

    std::string appPackageName;
    engine::Ref<engine::AudioSource> soundAudio;
    engine::Ref<engine::AudioSource> musicAudio;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Object> iconCheckMusic;
    engine::Ref<engine::Object> iconCheckSound;
    engine::Ref<engine::Object> Update;
    bool isSound = true;
    bool isMusic = true;
};

}  // namespace game
