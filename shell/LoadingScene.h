#pragma once
// The boot screen: loads the menu in the background, fills a bar over a fixed time, starts the
// in-game ads SDK, applies the saved language, and asks for the app-open advertisement. The menu
// is let in when the bar has run or when that advertisement closes, whichever comes first.
#include <memory>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Image;
}

namespace game {

class LoadingScene : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<LoadingScene>& t);

    void OnStart() override;
    // Added to the facade's app-open close handlers.
    void Callback();

    float timeLoading = 15;
    float timeShowOpenAdd = 10;
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::AsyncLoad> asyncOperation;
    engine::RoutineHandle barRoutine;

private:
    engine::Routine LoadScene();
    engine::Routine LoadingBar();
    engine::Routine ApplyLanguage(int id);
    void AllowActivation();
};

}  // namespace game
