/*
 * Each change of slide comes in two halves: the press starts the black fade and moves the index at
 * once, and a routine swaps picture and page half a second later, under the fade. StartIntro and
 * NextIntro are the ways in, and both turn to LoadScene when no slide is left. The routines share
 * `index` with the presses, so a routine uses the value it finds on waking, not the one at the
 * press that started it.
 */
#include "shell/Intro.h"

#include "common/Constant.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LoadChapter.h"
#include "shell/LocalizedText.h"
#include "shell/MainSceneManager.h"

namespace game {

void Intro::Describe(engine::TypeBuilder<Intro>& t) {
    t.Field("sprites", &Intro::sprites)
        .Field("image", &Intro::image)
        .Field("text", &Intro::text)
        .Field("pages", &Intro::pages)
        .Field("index", &Intro::index)
        .Field("blackSceneAnim", &Intro::blackSceneAnim)
        .Field("intro", &Intro::intro)
        .Field("introAnimator", &Intro::introAnimator)
        .Field("timeKeeper", &Intro::timeKeeper)
        .Method("StartIntro", &Intro::StartIntro)
        .Method("NextIntro", &Intro::NextIntro)
        .Method("LoadScene", &Intro::LoadScene);
}

void Intro::ShowBlack() {
    blackSceneAnim->GetObject().SetActive(true);
    blackSceneAnim->Play(Constant::TurnOn);
}

// A slide without a page keeps the one before.
void Intro::ShowPage() {
    // The pages may be fewer than the slides: with 5 sprites and 3 pages, indexes 3 and 4 return
    // here before engine::At is asked for them.
    if (!text || index >= static_cast<int>(pages.size())) return;
    if (engine::Ref<LocalizedText> localized = text->GetObject().GetComponent<LocalizedText>())
        localized->text.SetEntryKey(engine::At(pages, index));
}

void Intro::StartIntro() {
    // Nothing to show: straight to the chapter.
    if (sprites.empty()) {
        LoadScene();
        return;
    }
    ShowBlack();
    image->sprite = engine::At(sprites, 0);
    index = 0;
    ShowPage();
    StartRoutine(ShowIntro());
}

engine::Routine Intro::ShowIntro() {
    co_await engine::WaitForSeconds{0.5f};
    blackSceneAnim->GetObject().SetActive(false);
    // The panel appears only now, when StartIntro has already set the first picture and page.
    intro->SetActive(true);
}

void Intro::NextIntro() {
    ShowBlack();
    ++index;
    // With 3 sprites, a press on index 2 makes it 3, so 3 < 3 fails and the chapter is loaded.
    if (index < static_cast<int>(sprites.size()))
        StartRoutine(ChangeSlide());
    else
        LoadScene();
}

engine::Routine Intro::ChangeSlide() {
    co_await engine::WaitForSeconds{0.5f};
    // Quick presses may have carried the index past the last slide: the chapter is already
    // asked for and the black fade stays over the panel.
    if (index >= static_cast<int>(sprites.size())) co_return;
    engine::Vector3 angles = timeKeeper->LocalEulerAngles();
    angles.z -= 30;
    timeKeeper->SetLocalEulerAngles(angles);
    image->sprite = engine::At(sprites, index);
    ShowPage();
    introAnimator->Play("NextIntro");
    blackSceneAnim->GetObject().SetActive(false);
}

void Intro::LoadScene() {
    ShowBlack();
    MainSceneManager::ins->loadChapter->Loadchapter(1);
}

}  // namespace game
