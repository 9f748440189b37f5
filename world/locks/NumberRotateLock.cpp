/*
 * Turns one wheel at a time and compares all the numbers with the code after each turn.
 * RotateNumber takes the press, clears canRotate and starts Turn, which animates over several
 * frames, steps the number and asks CheckLock. Turn and AutoSlove both end a solve by setting
 * solved_, raising success and switching the colliders off.
 */
#include "world/locks/NumberRotateLock.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"

namespace game {

using engine::Quaternion;

void NumberRotateLock::Describe(engine::TypeBuilder<NumberRotateLock>& t) {
    t.Field("success", &NumberRotateLock::success)
        .Field("numberRotates", &NumberRotateLock::numberRotates)
        .Field("m_colliders", &NumberRotateLock::m_colliders)
        .Field("password", &NumberRotateLock::password)
        .Field("currentPassword", &NumberRotateLock::currentPassword)
        .Field("canRotate", &NumberRotateLock::canRotate)
        .Method("RotateNumber", &NumberRotateLock::RotateNumber)
        .Method("OnActive", &NumberRotateLock::OnActive)
        .Method("AutoSlove", &NumberRotateLock::AutoSlove);
}

void NumberRotateLock::RotateNumber(int index) {
    if (!canRotate || solved_) return;
    // Both lookups come before canRotate is cleared, so an index that fails here does not block
    // later presses.
    engine::At(numberRotates, index);
    engine::At(currentPassword, index);
    canRotate = false;
    turn_ = StartRoutine(Turn(index));
}

engine::Routine NumberRotateLock::Turn(int index) {
    engine::Transform& wheel = *numberRotates[index];
    // Held across frames, so currentPassword must not be resized during a turn.
    int& number = currentPassword[index];
    const Quaternion start = wheel.LocalRotation();
    // Number n sits at (1 - n) * 45 degrees, so the old number gives the next angle: from 2 to 3
    // the wheel ends at 2 * -45 = -90.
    const Quaternion end = Quaternion::Euler(static_cast<float>(number) * -kStep, 0, 0);
    float timer = 0;
    AudioManager::ins->PLaySound(std::string(Constant::rotate));
    while (timer < kTurnTime) {
        timer += engine::Time::DeltaTime();
        wheel.SetLocalRotation(Quaternion::Lerp(start, end, std::min(timer / kTurnTime, 1.0f)));
        co_await engine::NextFrame();
    }
    wheel.SetLocalRotation(end);
    canRotate = true;
    number += 1;
    // From 8 the wheel ends at -360 degrees, which is the pose of 1.
    if (number == 9) number = 1;
    if (CheckLock()) {
        solved_ = true;
        success.Raise();
        OnActive(false);
    }
}

bool NumberRotateLock::CheckLock() const {
    if (currentPassword.size() < password.size()) return false;
    for (size_t i = 0; i < password.size(); ++i)
        if (currentPassword[i] != password[i]) return false;
    return true;
}

void NumberRotateLock::OnActive(bool isActive) {
    for (auto& c : m_colliders) c->SetEnabled(isActive);
}

void NumberRotateLock::AutoSlove() {
    if (solved_) return;
    for (size_t i = 0; i < numberRotates.size(); ++i) {
        const int v = engine::At(password, static_cast<std::ptrdiff_t>(i));
        numberRotates[i]->SetLocalRotation(Quaternion::Euler(kStep - static_cast<float>(v) * kStep, 0, 0));
    }
    StopRoutine(turn_);
    // Set before the event, so a listener that calls back into the lock is ignored.
    solved_ = true;
    success.Raise();
    OnActive(false);
}

}  // namespace game
