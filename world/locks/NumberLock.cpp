/*
 * Runs a keypad whose code is drawn from a list at start. CheckPassword collects input until the
 * entry is as long as the code, then settles it through Success or Defeat; after a failure the
 * Error routine flashes the display and calls Init, which clears the entry and keeps the code.
 * Three flags guard this: usable_ tells whether the code can be played, canEnter whether input is
 * taken now, and solved_ that the lock is finished.
 */
#include "world/locks/NumberLock.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/math/Random.h"
#include "platform/render/Outline.h"
#include "platform/render/TextMesh.h"

namespace game {

namespace {
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
}  // namespace

void NumberLock::Describe(engine::TypeBuilder<NumberLock>& t) {
    t.Field("success", &NumberLock::success)
        .Field("defeat", &NumberLock::defeat)
        .Field("passwords", &NumberLock::passwords)
        .Field("passwordDisplayed", &NumberLock::passwordDisplayed)
        .Field("highlightEffects", &NumberLock::highlightEffects)
        .Method("RandomPassword", &NumberLock::RandomPassword)
        .Method("Init", &NumberLock::Init)
        .Method("CheckPassword", &NumberLock::CheckPassword)
        .Method("Success", &NumberLock::Success)
        .Method("Defeat", &NumberLock::Defeat)
        .Method("Highlight", &NumberLock::Highlight)
        .Method("CheckHightlight", &NumberLock::CheckHightlight)
        .Method("AutoSolve", &NumberLock::AutoSolve);
}

void NumberLock::OnStart() {
    // The code must be chosen first, since Init checks it and sizes the display by it.
    RandomPassword();
    Init();
}

// Changes the code but neither the entry nor the display, so a call to Init has to follow. An
// empty list leaves an empty code, which CodeIsUsable refuses.
void NumberLock::RandomPassword() {
    if (passwords.empty()) {
        password.clear();
        return;
    }
    password = passwords[engine::Random::Shared().Range(0, static_cast<int>(passwords.size()))];
}

bool NumberLock::CodeIsUsable() const {
    auto refuse = [this](const std::string& why) {
        engine::Log::Error("NumberLock " + GetObject().Path() + ": " + why + "; the keypad stays locked");
        return false;
    };
    if (passwords.empty()) return refuse("no codes to choose from");
    if (password.empty()) return refuse("an empty code");
    for (char d : password) {
        if (d < '1' || d > '9') return refuse(std::string("the code digit '") + d + "' is not 1 to 9");
        // Digit 1 uses light 0. With six lights, digit 6 passes because 5 is below 6, and digit 7
        // is refused.
        if (d - '1' >= static_cast<int>(highlightEffects.size()))
            return refuse(std::string("the code digit ") + d + " has no key light");
    }
    return true;
}

// Digit 4 gives entry 3. The digit must come from a code that CodeIsUsable has accepted.
engine::Outline& NumberLock::KeyLight(char digit) const { return *engine::At(highlightEffects, digit - '1'); }

// Starts a fresh entry for the current code; a code of four digits shows four dashes. The
// highlight setting is kept, so a hint outlasts a failed try.
void NumberLock::Init() {
    usable_ = CodeIsUsable();
    canEnter = usable_;
    currentPassword.clear();
    index = 0;
    total = static_cast<int>(password.size());
    passwordDisplayed->text = std::string(password.size(), '-');
}

void NumberLock::CheckPassword(std::string _i) {
    if (!canEnter) return;
    index += 1;
    currentPassword += _i;
    if (currentPassword.size() < password.size()) {
        // With a code of four digits and 48 entered, the display reads 48--.
        passwordDisplayed->text = currentPassword + std::string(password.size() - currentPassword.size(), '-');
    } else {
        passwordDisplayed->text = currentPassword;
        // Back to the first digit, so that after a failed try the highlight moves from the last
        // key to the first.
        index = 0;
        if (currentPassword == password)
            Success();
        else
            Defeat();
    }
    CheckHightlight();
}

void NumberLock::Success() {
    // A hint may solve it during the red flash: the flash ends here, shown and green.
    StopRoutine(error_);
    passwordDisplayed->SetEnabled(true);
    solved_ = true;
    canEnter = false;
    success.Raise();
    passwordDisplayed->color = kGreen;
    isHighlight = false;
    for (auto& light : highlightEffects) light->SetEnabled(false);
    AudioManager::ins->PLaySound(std::string(Constant::success));
}

void NumberLock::Defeat() {
    // The handle is kept so that Success can stop the flash.
    error_ = StartRoutine(Error());
    defeat.Raise();
    AudioManager::ins->PLaySound(std::string(Constant::error));
}

// Shows red, hidden, then red again, one kFlashStep each, before turning white. Entry stays closed
// until the final Init.
engine::Routine NumberLock::Error() {
    engine::TextMesh& display = *passwordDisplayed;
    display.color = kRed;
    canEnter = false;
    co_await engine::WaitForSeconds(kFlashStep);
    display.SetEnabled(false);
    co_await engine::WaitForSeconds(kFlashStep);
    display.SetEnabled(true);
    display.color = kRed;
    co_await engine::WaitForSeconds(kFlashStep);
    display.color = engine::Color::White();
    Init();
}

void NumberLock::Highlight() {
    // Init would open the keypad again, so a solved lock must leave before it.
    if (solved_) return;
    Init();
    isHighlight = true;
    CheckHightlight();
}

void NumberLock::CheckHightlight() {
    // An unusable code may be empty, and the modulo below needs a length above zero.
    if (!isHighlight || !usable_) return;
    const int n = static_cast<int>(password.size());
    const int at = index % n;
    // Adding n keeps the index from going negative: with n = 4 and at = 0 it gives 3. The previous
    // light goes off before the next goes on, so when both digits are the same key it ends up lit.
    KeyLight(password[(at + n - 1) % n]).SetEnabled(false);
    KeyLight(password[at]).SetEnabled(true);
}

void NumberLock::AutoSolve() {
    // The canEnter flag is not tested, so this also works during the red flash.
    if (solved_ || !usable_) return;
    passwordDisplayed->text = password;
    Success();
}

}  // namespace game
