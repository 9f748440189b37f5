#include "shell/LoadingScene.h"

#include <string>

#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/localization/Localization.h"
#include "platform/services/InGameAdsSdk.h"
#include "platform/ui/Image.h"
#include "services/ManagerAds.h"

namespace game {

void LoadingScene::Describe(engine::TypeBuilder<LoadingScene>& t) {
    t.Field("timeLoading", &LoadingScene::timeLoading)
        .Field("timeShowOpenAdd", &LoadingScene::timeShowOpenAdd)
        .Field("image", &LoadingScene::image)
        .Method("Callback", &LoadingScene::Callback);
}

void LoadingScene::OnStart() {
    StartRoutine(LoadScene());
    engine::InGameAdsSdk::Initialize();
    if (engine::Prefs::HasKey(Constant::localizationID))
        StartRoutine(ApplyLanguage(engine::Prefs::GetInt(Constant::localizationID)));
}

engine::Routine LoadingScene::LoadScene() {
    asyncOperation = engine::SceneManager::LoadSceneAsync(Constant::MainScene);
    asyncOperation->SetAllowActivation(false);
    barRoutine = StartRoutine(LoadingBar());
    co_await engine::WaitForSeconds{timeShowOpenAdd};
    if (!ManagerAds::ins) co_return;
    ManagerAds::ins->ShowAppOpenAd();
    // The facade lives for the whole run; the handler goes with the boot scene.
    ManagerAds::ins->closeOpenAds.Add(*this, [this] { Callback(); });
}

engine::Routine LoadingScene::LoadingBar() {
    float elapsed = 0;
    // The test comes before the addition: the release waits for the frame after the bar is full.
    while (elapsed < timeLoading) {
        elapsed += engine::Time::DeltaTime();
        image->SetFillAmount(elapsed / timeLoading);
        co_await engine::NextFrame();
    }
    AllowActivation();
}

engine::Routine LoadingScene::ApplyLanguage(int id) {
    auto init = engine::Localization::InitializationOperation();
    // A plain loop, not WaitUntil: a capturing lambda as a temporary of the co_await expression
    // is destroyed twice by this compiler, which frees the operation under the handle.
    while (!init.IsDone()) co_await engine::NextFrame();
    const auto& locales = engine::Localization::AvailableLocales();
    if (id < 0 || id >= static_cast<int>(locales.size())) {
        engine::Log::Warning("LoadingScene: saved language " + std::to_string(id) + " is not among the " +
                             std::to_string(locales.size()) + " locales; the language stays as it is");
        co_return;
    }
    engine::Localization::SetSelectedLocale(id);
}

void LoadingScene::Callback() {
    StopRoutine(barRoutine);
    AllowActivation();
}

void LoadingScene::AllowActivation() {
    if (asyncOperation) asyncOperation->SetAllowActivation(true);
}

}  // namespace game
