/*
 * Runs the delayed end of a chapter, plays the fader's animation states and forwards the interface
 * toggle to UIManager. The chapter end is a routine started by ChapterComplete, and it stops time
 * and audio only when there is no chapter to go on to. Both fades go through PlayState, which
 * differs only in the state name it is given.
 */
#include "ui/Screens.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/GameManager.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"

namespace game {

void DeadUI::Describe(engine::TypeBuilder<DeadUI>& t) {
    t.Method("Rivive", &DeadUI::Rivive);
}

void Complete::Describe(engine::TypeBuilder<Complete>& t) {
    t.Field("animator", &Complete::animator)
        .Field("popUp", &Complete::popUp)
        .Field("title", &Complete::title)
        .Method("ChapterComplete", &Complete::ChapterComplete);
}

void Complete::ChapterComplete() {
    animator->SetEnabled(true);
    // The title is optional; the animator and popUp have no such test and must be set in the
    // content.
    if (title) title->SetActive(true);
    StartRoutine(CompleteRoutine());
}

engine::Routine Complete::CompleteRoutine() {
    co_await engine::WaitForSeconds{5};
    // A true result ends the routine here, with time and audio running and the animator still
    // enabled. Only a false one goes on to the final panel.
    if (GameManager::ins->CheckNextChapter()) co_return;
    popUp->SetActive(true);
    engine::Time::SetTimeScale(0);
    AudioManager::ins->Pause();
    animator->SetEnabled(false);
}

void BlackScene::Describe(engine::TypeBuilder<BlackScene>& t) {
    t.Field("animator", &BlackScene::animator)
        .Field("image", &BlackScene::image)
        .Method("SetSpeed", &BlackScene::SetSpeed)
        .Method("TurnOn", &BlackScene::TurnOn)
        .Method("TurnOff", &BlackScene::TurnOff);
}

void BlackScene::OnStart() {
    image->color = engine::Color::White();
}

void BlackScene::SetColor(engine::Color) {
    image->color = engine::Color::White();
}

void BlackScene::SetSpeed(float speed) {
    animator->speed = speed;
}

void BlackScene::TurnOn() {
    PlayState(std::string(Constant::TurnOn));
}

void BlackScene::TurnOff() {
    PlayState(std::string(Constant::TurnOff));
}

void BlackScene::PlayState(const std::string& state) {
    // The animator or the image's object may be off when a fade is asked for, so both are switched
    // on before the state is played.
    animator->SetEnabled(true);
    image->GetObject().SetActive(true);
    animator->Play(state);
}

void Tool::Describe(engine::TypeBuilder<Tool>& t) {
    t.Field("UI", &Tool::UI)
        .Field("checkUI", &Tool::checkUI)
        .Field("isUi", &Tool::isUi)
        .Method("OnUi", &Tool::OnUi);
}

void Tool::OnUi() {
    // From the default false, the first call shows the interface and the second hides it; checkUI
    // follows the same value.
    isUi = !isUi;
    checkUI->SetActive(isUi);
    UI->OnUI(isUi);
}

}  // namespace game
