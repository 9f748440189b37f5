/*
 * Checks a sequence of button presses against a code. CheckPassword records each press, then
 * confirms that button or fails the whole entry, and the last right press solves the lock. The
 * canEnter flag closes the entry during the block after a failure and for good after success,
 * while solved_ keeps a waiting Error routine from opening it again.
 */
#include "world/locks/ColorClickButtonLock.h"

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "world/locks/ColorClickButton.h"

namespace game {

void ColorClickButtonLock::Describe(engine::TypeBuilder<ColorClickButtonLock>& t) {
    t.Field("success", &ColorClickButtonLock::success)
        .Field("defeat", &ColorClickButtonLock::defeat)
        .Field("password", &ColorClickButtonLock::password)
        .Field("colorClickButtons", &ColorClickButtonLock::colorClickButtons)
        .Method("CheckPassword", &ColorClickButtonLock::CheckPassword)
        .Method("Success", &ColorClickButtonLock::Success)
        .Method("Defeat", &ColorClickButtonLock::Defeat)
        .Method("AutoSolve", &ColorClickButtonLock::AutoSolve);
}

void ColorClickButtonLock::CheckPassword(int _id) {
    if (!canEnter) return;
    if (_id < 0 || _id >= static_cast<int>(colorClickButtons.size())) {
        engine::Log::Warning("ColorClickButtonLock " + GetObject().Path() + ": no button " + std::to_string(_id));
        return;
    }
    ColorClickButton& button = *colorClickButtons[_id];
    currentPassword += std::to_string(_id);
    currentColorClickButtons.push_back(colorClickButtons[_id]);
    // Position of the newest character. With the code 201, presses 2, 0 and 1 are compared at
    // positions 0, 1 and 2. This counts one character per press, which holds for indexes 0 to 9.
    const size_t at = currentPassword.size() - 1;
    // The size test comes first because it guards the indexing; with an empty code the first press
    // already fails.
    if (at < password.size() && currentPassword.back() == password[at]) {
        button.Success();
        if (currentPassword.size() == password.size()) Success();
    } else {
        Defeat();
    }
}

void ColorClickButtonLock::Success() {
    solved_ = true;
    canEnter = false;
    success.Raise();
    AudioManager::ins->PLaySound(std::string(Constant::success));
    for (auto& button : colorClickButtons) button->Done();
}

void ColorClickButtonLock::Defeat() {
    StartRoutine(Error());
    defeat.Raise();
    AudioManager::ins->PLaySound(std::string(Constant::error));
    // Resets the buttons of this attempt only. The wrong one is among them, since it was recorded
    // before the comparison.
    for (auto& button : currentColorClickButtons) button->Defeat();
    currentColorClickButtons.clear();
}

engine::Routine ColorClickButtonLock::Error() {
    canEnter = false;
    co_await engine::WaitForSeconds(kBlockTime);
    // AutoSolve does not test canEnter, so the lock may have been solved during the wait; the
    // entry must then stay closed.
    if (solved_) co_return;
    canEnter = true;
    currentPassword.clear();
}

void ColorClickButtonLock::AutoSolve() {
    if (solved_) return;
    currentPassword = password;
    Success();
}

}  // namespace game
