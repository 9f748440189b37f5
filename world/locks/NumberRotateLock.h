#pragma once
// A combination lock of number wheels showing 1 to 8 at 45-degree steps: a press turns one wheel
// to its next number in one second, and the lock opens as soon as every wheel shows its number.
#include <vector>

#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Collider;
}

namespace game {

class NumberRotateLock : public engine::Behaviour {
public:
    static constexpr float kTurnTime = 1.0f;
    static constexpr float kStep = 45.0f;

    static void Describe(engine::TypeBuilder<NumberRotateLock>& t);

    void OnStart() override { canRotate = true; }

    // Ignored while a wheel turns and once solved.
    void RotateNumber(int index);
    // False when a wheel has no current number for its place in the code.
    bool CheckLock() const;
    void OnActive(bool isActive);
    // Final: a turn under way stops where it stands; a second solve raises nothing.
    void AutoSlove();

    engine::SceneEvent success;
    std::vector<engine::Ref<engine::Transform>> numberRotates;
    std::vector<engine::Ref<engine::Collider>> m_colliders;
    std::vector<int> password;
    std::vector<int> currentPassword;
    bool canRotate = false;

private:
    engine::Routine Turn(int index);

    engine::RoutineHandle turn_;
    bool solved_ = false;
};

}  // namespace game
