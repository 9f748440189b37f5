#pragma once
// A keypad with a display: each key appends its digit, and a full entry is compared with the
// code: green and done, or a red flash and a fresh entry. A hint lights the keys of the code in
// turn. A code that the keypad cannot show or light leaves the lock unusable, with an error line.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Outline;
class TextMesh;
}  // namespace engine

namespace game {

class NumberLock : public engine::Behaviour {
public:
    static constexpr float kFlashStep = 0.2f;

    static void Describe(engine::TypeBuilder<NumberLock>& t);

    void OnStart() override;

    void RandomPassword();
    void Init();
    void CheckPassword(std::string _i);
    void Success();
    void Defeat();
    // Ignored once solved.
    void Highlight();
    void CheckHightlight();
    // Ignored once solved.
    void AutoSolve();

    engine::SceneEvent success;
    engine::SceneEvent defeat;
    std::string password;
    std::vector<std::string> passwords;
    engine::Ref<engine::TextMesh> passwordDisplayed;
    std::string currentPassword;
    int total = 0;
    int index = 0;
    bool canEnter = false;
    // Entry k belongs to the key of digit k + 1.
    std::vector<engine::Ref<engine::Outline>> highlightEffects;
    bool isHighlight = false;

private:
    engine::Routine Error();
    // Logs and returns false when the code has no digit 1..9 at some place or a digit has no key light.
    bool CodeIsUsable() const;
    engine::Outline& KeyLight(char digit) const;

    engine::RoutineHandle error_;
    bool usable_ = true;
    bool solved_ = false;
};

}  // namespace game
