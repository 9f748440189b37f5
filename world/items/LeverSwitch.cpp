/*
 * Swings the handle with two routines in a row: SwingOut turns it from rest to `angle` about the z
 * axis, then TurnBack starts SwingBack. The flag isActive is set when the swing starts and cleared
 * when SwingBack ends. A pull in between still plays the item's sound and raises the event, but
 * OnActive returns before a second swing or crank sound.
 */
#include "world/items/LeverSwitch.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/math/Quaternion.h"

namespace game {

using engine::Quaternion;

void LeverSwitch::Describe(engine::TypeBuilder<LeverSwitch>& t) {
    t.Field("switchTrans", &LeverSwitch::switchTrans)
        .Field("duration", &LeverSwitch::duration)
        .Field("angle", &LeverSwitch::angle)
        .Field("isActive", &LeverSwitch::isActive)
        .Method("OnActive", &LeverSwitch::OnActive)
        .Method("TurnBack", &LeverSwitch::TurnBack);
}

void LeverSwitch::Select() {
    PlaySuccess();
    OnActive();
}

void LeverSwitch::OnActive() {
    if (isActive) return;
    isActive = true;
    StartRoutine(SwingOut());
    AudioManager::ins->PLaySound(std::string(Constant::crank));
}

// Expects the handle at the full angle, because SwingBack begins its blend there.
void LeverSwitch::TurnBack() { StartRoutine(SwingBack()); }

engine::Routine LeverSwitch::SwingOut() {
    float timer = 0;
    // A duration of 0 skips the loop, so the division below is not reached and the handle stays
    // where it is.
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        // The time is added before the blend, so the last pass lands exactly on the end: with a
        // duration of 0.5 and frames of 0.2 seconds, f runs 0.4, 0.8, 1.
        const float f = std::min(timer / duration, 1.0f);
        switchTrans->SetLocalRotation(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 0, angle), f));
        co_await engine::NextFrame();
    }
    TurnBack();
}

engine::Routine LeverSwitch::SwingBack() {
    float timer = 0;
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        const float f = std::min(timer / duration, 1.0f);
        switchTrans->SetLocalRotation(Quaternion::Slerp(Quaternion::Euler(0, 0, angle), Quaternion::Identity(), f));
        co_await engine::NextFrame();
    }
    isActive = false;
}

}  // namespace game
