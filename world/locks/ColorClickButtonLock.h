#pragma once
// A colour-button lock: the code is a sequence of button indexes, and each press is compared at
// once, so a wrong button fails immediately and blocks the entry for half a second.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace game {

class ColorClickButton;

class ColorClickButtonLock : public engine::Behaviour {
public:
    static constexpr float kBlockTime = 0.5f;

    static void Describe(engine::TypeBuilder<ColorClickButtonLock>& t);

    void OnStart() override { canEnter = true; }

    // An id outside the buttons is logged and ignored; a press past the code's end fails.
    void CheckPassword(int _id);
    void Success();
    void Defeat();
    // Ignored once solved.
    void AutoSolve();

    engine::SceneEvent success;
    engine::SceneEvent defeat;
    std::string password;
    std::string currentPassword;
    bool canEnter = true;
    std::vector<engine::Ref<ColorClickButton>> colorClickButtons;

private:
    engine::Routine Error();

    std::vector<engine::Ref<ColorClickButton>> currentColorClickButtons;
    bool solved_ = false;
};

}  // namespace game
