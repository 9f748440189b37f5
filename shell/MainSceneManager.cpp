/*
 * Brings the menu up and passes its buttons' requests to the parts that do the work. OnCreate
 * publishes the instance in `ins`, through which the intro reaches the loader and the version
 * check reaches the settings panel. Continue picks a chapter and hands it to Loadchapter, which
 * chooses between the intro and the loader. The preferences carry the chapter and the sensitivity
 * from one visit to the next.
 */
#include "shell/MainSceneManager.h"

#include "common/Constant.h"
#include "platform/Application.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "services/ManagerAds.h"
#include "shell/Intro.h"
#include "shell/LoadChapter.h"
#include "shell/Setting.h"

namespace game {

void MainSceneManager::Describe(engine::TypeBuilder<MainSceneManager>& t) {
    t.Field("loadChapter", &MainSceneManager::loadChapter)
        .Field("languegeManager", &MainSceneManager::languegeManager)
        .Field("setting", &MainSceneManager::setting)
        .Field("intro", &MainSceneManager::intro)
        .Field("blackSceneAnim", &MainSceneManager::blackSceneAnim)
        .Field("audioSource", &MainSceneManager::audioSource)
        .Method("Continue", &MainSceneManager::Continue)
        .Method("Loadchapter", &MainSceneManager::Loadchapter)
        .Method("LoadMainScene", &MainSceneManager::LoadMainScene)
        .Method("QuitGame", &MainSceneManager::QuitGame)
        .Method("SetSensitivity", &MainSceneManager::SetSensitivity);
}

// The menu created last takes over the reference.
void MainSceneManager::OnCreate() { ins = this; }

void MainSceneManager::OnStart() {
    setting->CheckStart();
    if (!engine::Prefs::HasKey(Constant::sensitivity)) {
        // On a first visit the slider's value from the scene becomes the stored one, so the key
        // exists from then on.
        engine::Prefs::SetFloat(Constant::sensitivity, setting->slider->Value());
    } else {
        sensitivity_ = engine::Prefs::GetFloat(Constant::sensitivity);
        // Set without notifying, so that placing the handle does not count as a change made by the
        // player.
        setting->slider->SetValueWithoutNotify(sensitivity_);
    }
    // The boot scene always makes the facade first; a menu opened on its own goes without a banner.
    if (ManagerAds::ins)
        ManagerAds::ins->ShowBanner();
    else
        engine::Log::Warning("MainSceneManager: no advertising facade, no banner");
    engine::Application::SetTargetFrameRate(60);
}

void MainSceneManager::Continue() {
    int chapter = engine::Prefs::HasKey(Constant::currentChapter) ? engine::Prefs::GetInt(Constant::currentChapter) : 1;
    // With kChapters at 4, the values 1 to 4 pass, while a stored 0 or 5 becomes 1. The pref is
    // not corrected here; it is rewritten when the loader accepts the request.
    if (chapter < 1 || chapter > kChapters) {
        engine::Log::Warning("MainSceneManager: stored chapter " + std::to_string(chapter) +
                             " is not a chapter; continuing with chapter 1");
        chapter = 1;
    }
    Loadchapter(chapter);
}

// The loader stores the chapter when it takes the request (chapter 1 at the end of the intro).
void MainSceneManager::Loadchapter(int index) {
    // The loader must not be called on this path: the intro asks it at its end, and an earlier
    // call would start the load under the slides and use up the visit's one request.
    if (index == 1) {
        intro->StartIntro();
        audioSource->Pause();
        return;
    }
    blackSceneAnim->GetObject().SetActive(true);
    blackSceneAnim->Play(Constant::TurnOn);
    loadChapter->Loadchapter(index);
}

void MainSceneManager::LoadMainScene() { engine::SceneManager::LoadScene(Constant::MainScene); }

void MainSceneManager::QuitGame() {
    engine::Application::Quit();
    engine::Log::Debug("quit");
}

void MainSceneManager::SetSensitivity() {
    sensitivity_ = setting->slider->Value();
    engine::Prefs::SetFloat(Constant::sensitivity, sensitivity_);
}

}  // namespace game
