/*
 * Switches the chapter's screens and control panels, and sets the time scale and audio state that
 * go with them. Init opens the scene with the fader's TurnOff state and fetches the audio manager
 * that the later calls use, so it must run before them. The death screen and the revive finish
 * later, in a routine and in an advertisement callback, and so check the state again when they
 * resume. Conversation and objective requests are passed straight to their own components.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/ChapterManager.h"
#include "core/GameManager.h"
#include "core/ReviveManager.h"
#include "core/controls/CameraInputHandle.h"
#include "core/controls/InputControl.h"
#include "core/player/Player.h"
#include "core/player/Teleport.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "services/ManagerAds.h"
#include "ui/Conversation.h"
#include "ui/ItemUiManager.h"
#include "ui/Objective.h"
#include "ui/PopUp.h"
#include "ui/Rate.h"
#include "ui/Screens.h"

namespace game {

using engine::Time;

void UIManager::Describe(engine::TypeBuilder<UIManager>& t) {
    t.Field("inputControl", &UIManager::inputControl)
        .Field("itemUiManager", &UIManager::itemUiManager)
        .Field("pause", &UIManager::pause)
        .Field("pauseIcon", &UIManager::pauseIcon)
        .Field("objective", &UIManager::objective)
        .Field("conversation", &UIManager::conversation)
        .Field("cameraInputHandle", &UIManager::cameraInputHandle)
        .Field("popUp", &UIManager::popUp)
        .Field("deadUI", &UIManager::deadUI)
        .Field("complete", &UIManager::complete)
        .Field("blackSceneAnim", &UIManager::blackSceneAnim)
        .Field("flashAnim", &UIManager::flashAnim)
        .Field("tutorialDroneControl", &UIManager::tutorialDroneControl)
        .Field("rate", &UIManager::rate)
        .Method("Init", &UIManager::Init)
        .Method("OnUI", &UIManager::OnUI)
        .Method("OnControl", &UIManager::OnControl)
        .Method("OnPLayerControl", &UIManager::OnPLayerControl)
        .Method("OnDroneControl", &UIManager::OnDroneControl)
        .Method("OnPause", &UIManager::OnPause)
        .Method("SetScaleTime", &UIManager::SetScaleTime)
        .Method("OnTutorialDroneControl", &UIManager::OnTutorialDroneControl)
        .Method("Revive", &UIManager::Revive)
        .Method("OnComplete", &UIManager::OnComplete)
        .Method("OnRate", &UIManager::OnRate)
        .Method("LoadMainScene", &UIManager::LoadMainScene)
        .Method("ReturnBackScene", &UIManager::ReturnBackScene)
        .Method("PlaySound", &UIManager::PlaySound);
}

void UIManager::OnCreate() {
    // Both static pointers lead to the same object, so an instance created later takes over both.
    ins = this;
    calls = this;
}

void UIManager::OnStart() {
    Init();
}

void UIManager::Init() {
    blackSceneAnim->GetObject().SetActive(true);
    blackSceneAnim->Play(std::string(Constant::TurnOff));
    // The pause, sound and time methods use this reference without a test, so AudioManager::ins
    // must be set by the time Init runs.
    audioManager = AudioManager::ins;
}

// Covers the input and camera that OnControl switches as well, so OnUI(true) also brings back
// controls that OnControl(false) had turned off.
void UIManager::OnUI(bool isActive) {
    inputControl->GetObject().SetActive(isActive);
    cameraInputHandle->SetEnabled(isActive);
    pauseIcon->SetActive(isActive);
    conversation->GetObject().SetActive(isActive);
    objective->GetObject().SetActive(isActive);
    itemUiManager->GetObject().SetActive(isActive);
}

void UIManager::OnControl(bool isActive) {
    inputControl->GetObject().SetActive(isActive);
    cameraInputHandle->SetEnabled(isActive);
}

void UIManager::OnPLayerControl(bool isActive) {
    inputControl->OnPlayerControl(isActive);
}

void UIManager::OnDroneControl(bool isActive) {
    inputControl->drone->SetActive(isActive);
    inputControl->teleport->GetObject().SetActive(isActive);
}

void UIManager::OnPause(bool isActive) {
    pause->GetObject().SetActive(isActive);
    if (isActive) {
        Time::SetTimeScale(0);
        audioManager->Pause();
    } else {
        Time::SetTimeScale(1);
        audioManager->Resume();
    }
}

void UIManager::SetScaleTime(int time) {
    // Only whole scales are possible: -3 becomes 0 and stops time with the audio paused, while 2
    // runs the game at double speed with the audio resumed.
    const int scale = std::max(time, 0);
    Time::SetTimeScale(static_cast<float>(scale));
    if (scale == 0)
        audioManager->Pause();
    else
        audioManager->Resume();
}

void UIManager::OnTutorialDroneControl(bool isActive) {
    tutorialDroneControl->SetActive(isActive);
    Time::SetTimeScale(isActive ? 0.0f : 1.0f);
}

void UIManager::OnDead(bool isActive, float time) {
    // The music changes at once; only the screen and the time stop wait for the delay.
    audioManager->PlayMusic(1, 1);
    StartRoutine(DeadScreen(isActive, time));
}

engine::Routine UIManager::DeadScreen(bool isActive, float time) {
    co_await engine::WaitForSeconds{time};
    // A revive during the delay has already put the game back: the screen would stop it again.
    if (isActive && !Player::Dead()) co_return;
    // The check above concerns showing only: a call with false gets here whatever the player's
    // state, hides the screen and restarts time.
    deadUI->SetActive(isActive);
    if (isActive) {
        Time::SetTimeScale(0);
        audioManager->PauseSound();
    } else {
        Time::SetTimeScale(1);
        audioManager->ResumeSound();
    }
}

void UIManager::Revive() {
    // The advertisement's callback may come after this component is gone, so it holds a Ref and
    // tests it before touching anything.
    engine::Ref<UIManager> self(this);
    ManagerAds::ins->ShowRewarded([self](bool) {
        if (!self) return;
        // The respawn comes before the screen is hidden and time restarts, so the game does not
        // run on in between with the player not yet respawned.
        GameManager::ins->chapterManager->reviveManager->RespawmManager();
        self->deadUI->SetActive(false);
        Time::SetTimeScale(1);
        self->audioManager->Resume();
    });
}

void UIManager::OnComplete() {
    complete->ChapterComplete();
}

void UIManager::OnRate(bool isActive) {
    // Creates the flag with 0 on first use, so that the key exists for later reads.
    if (!engine::Prefs::HasKey(Constant::IsRate)) engine::Prefs::SetInt(Constant::IsRate, 0);
    if (isActive) {
        // Leaves before time and audio are touched; otherwise the game would stand still with no
        // pop-up to restart it.
        if (engine::Prefs::GetInt(Constant::IsRate) == 1) return;
        // Stops the game at once, not when the pop-up has finished growing; the end of its opening
        // sets 0 again, which changes nothing.
        Time::SetTimeScale(0);
        audioManager->Pause();
        rate->GetObject().SetActive(true);
    } else {
        // Time and audio are restarted here because CloseRate touches neither; its closing scale
        // then plays over the running game.
        Time::SetTimeScale(1);
        audioManager->Resume();
        rate->CloseRate();
    }
}

void UIManager::LoadMainScene() {
    // The time scale is global and outlives the scene: without this, leaving from the pause panel
    // would carry the 0 into the main scene.
    Time::SetTimeScale(1);
    audioManager->Resume();
    engine::SceneManager::LoadScene(Constant::MainScene);
    // The advertisement is optional here: with no ManagerAds the menu still loads.
    if (ManagerAds::ins) ManagerAds::ins->ShowInterstitial(nullptr);
}

// Called on a UIManager with a key and a number, this overload is chosen and the number becomes a
// bool, so 2.0f means true. A delay takes effect only when all three arguments are given.
void UIManager::ShowConversation(std::string key, bool isAudio) { conversation->OnDisplay(std::move(key), isAudio); }

void UIManager::ShowConversation(std::string key, float timedelay, bool isAudio) {
    conversation->OnDisplay(std::move(key), timedelay, isAudio);
}

void UIManager::ShowObjective(std::string key) { objective->OnDisplay(std::move(key)); }

void UIManager::HideObjective() { objective->Hide(); }

void UIManager::ReturnBackScene() {
    // Undoes the activation made in Init, so the fader no longer covers the scene.
    blackSceneAnim->GetObject().SetActive(false);
}

void UIManager::PlaySound() {
    audioManager->PLaySound(std::string(Constant::click));
}

}  // namespace game
