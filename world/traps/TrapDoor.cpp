/*
 * Moves the part between its local origin and a point at distance range, in two timed routines.
 * OnActive starts Slam, which raises complete and then starts Return by itself, and Return ends
 * with finish. The handle routine_ holds the current stage so that ResetTrap can stop it.
 */
#include "world/traps/TrapDoor.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "core/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/math/Vector3.h"

namespace game {

using engine::Vector3;

void TrapDoor::Describe(engine::TypeBuilder<TrapDoor>& t) {
    t.Field("complete", &TrapDoor::complete)
        .Field("finish", &TrapDoor::finish)
        .Field("trapTrans", &TrapDoor::trapTrans)
        .Field("timeDelay", &TrapDoor::timeDelay)
        .Field("timeDelayTurnBack", &TrapDoor::timeDelayTurnBack)
        .Field("duration", &TrapDoor::duration)
        .Field("durationTurnBack", &TrapDoor::durationTurnBack)
        .Field("range", &TrapDoor::range)
        .Field("direction", &TrapDoor::direction)
        .Method("OnActive", &TrapDoor::OnActive)
        .Method("TurnBack", &TrapDoor::TurnBack)
        .Method("ResetTrap", &TrapDoor::ResetTrap);
}

void TrapDoor::OnActive() { routine_ = StartRoutine(Slam()); }

void TrapDoor::TurnBack() { routine_ = StartRoutine(Return()); }

void TrapDoor::ResetTrap() {
    // Without the stop, a routine under way would move the part off its rest position again on a
    // later frame.
    StopRoutine(routine_);
    routine_ = {};
    trapTrans->SetLocalPosition(Vector3{});
}

engine::Routine TrapDoor::Slam() {
    co_await engine::WaitForSeconds{timeDelay};
    const Vector3 out = AlongAxis(direction, range);
    float clock = 0;
    // A duration of zero skips the loop, so the division never meets a zero.
    while (clock < duration) {
        clock += engine::Time::DeltaTime();
        // The clamp makes the last step land exactly on the end point: with a duration of 0.5 and
        // frames of 0.2 s, the fractions are 0.4, 0.8 and 1.
        trapTrans->SetLocalPosition(Vector3::Lerp({}, out, std::clamp(clock / duration, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    AudioManager::ins->PLaySound(std::string(Constant::slammachine));
    complete.Raise();
    // The return is held in the slam's place, so a reset during its wait stops it.
    routine_ = StartRoutine(Return());
}

engine::Routine TrapDoor::Return() {
    co_await engine::WaitForSeconds{timeDelayTurnBack};
    // Worked out anew from the fields, so range and direction should stay unchanged between the
    // slam and the return, or the part jumps when the slide starts.
    const Vector3 out = AlongAxis(direction, range);
    float clock = 0;
    while (clock < durationTurnBack) {
        clock += engine::Time::DeltaTime();
        trapTrans->SetLocalPosition(Vector3::Lerp(out, {}, std::clamp(clock / durationTurnBack, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    finish.Raise();
}

}  // namespace game
