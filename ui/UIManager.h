#pragma once
// The heads-up display of a chapter scene and the owner of its screens: control panels, pause,
// death and revive, chapter complete, rate, return to the menu. Every change of the time scale
// it makes goes with the matching pause or resume of the audio.
#include <string>

#include "core/IUIManager.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Animator;
}

namespace game {

class InputControl;
class ItemUiManager;
class Pause;
class Objective;
class Conversation;
class CameraInputHandle;
class PopUp;
class Complete;
class AudioManager;
class Rate;

class UIManager : public IUIManager {
public:
    static void Describe(engine::TypeBuilder<UIManager>& t);

    void OnCreate() override;
    void OnStart() override;

    void Init();
    void OnUI(bool isActive);
    void OnControl(bool isActive) override;
    void OnPLayerControl(bool isActive);
    void OnDroneControl(bool isActive);
    void OnPause(bool isActive);
    // A negative scale counts as 0: time stops and the audio pauses.
    void SetScaleTime(int time);
    void OnTutorialDroneControl(bool isActive);
    void OnDead(bool isActive, float time) override;
    void Revive();
    void OnComplete();
    void OnRate(bool isActive);
    void LoadMainScene();
    void ReturnBackScene();
    void PlaySound();

    engine::Ref<InputControl> Controls() const override { return inputControl; }
    void ShowConversation(std::string key, bool isAudio) override;
    void ShowConversation(std::string key, float timedelay, bool isAudio) override;
    void ShowObjective(std::string key) override;
    void HideObjective() override;

    engine::Ref<InputControl> inputControl;
    engine::Ref<ItemUiManager> itemUiManager;
    engine::Ref<Pause> pause;
    engine::Ref<engine::Object> pauseIcon;
    engine::Ref<Objective> objective;
    engine::Ref<Conversation> conversation;
    engine::Ref<CameraInputHandle> cameraInputHandle;
    engine::Ref<PopUp> popUp;
    engine::Ref<engine::Object> deadUI;
    engine::Ref<Complete> complete;
    engine::Ref<engine::Animator> blackSceneAnim;
    engine::Ref<engine::Animator> flashAnim;
    engine::Ref<engine::Object> tutorialDroneControl;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<Rate> rate;

private:
    engine::Routine DeadScreen(bool isActive, float time);
};

}  // namespace game
