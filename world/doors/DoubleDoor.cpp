/*
 * Moves both leaves by interpolation on the member time, which Run resets and advances. The gate
 * switches as soon as a call is made, before any delay or movement.
 */
#include "world/doors/DoubleDoor.h"

#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/math/Vector3.h"

namespace game {

using engine::Vector3;

void DoubleDoor::Describe(engine::TypeBuilder<DoubleDoor>& t) {
    t.Field("timedelay", &DoubleDoor::timedelay).Field("range", &DoubleDoor::range).Field("time", &DoubleDoor::time);
}

void DoubleDoor::OpenDoor() {
    PlaySound(soundID);
    OpenWay(true);
    StartRoutine(Run(true));
}

void DoubleDoor::CloseDoor() {
    OpenWay(false);
    StartRoutine(Run(false));
}

void DoubleDoor::SetDoor(bool isopen) {
    // Makes the loop condition in Run false, so a motion that is waiting or moving ends without
    // overwriting the snapped pose.
    time = duration;
    OpenWay(isopen);
    MoveLeaves(isopen, 1.0f);
}

void DoubleDoor::MoveLeaves(bool opening, float t) {
    // With range 2 the leaves open to x = -2 and x = 2; halfway, at t = 0.5, they stand at -1 and
    // 1.
    const Vector3 open0{-range, 0, 0}, open1{range, 0, 0};
    Leaf(0).SetLocalPosition(opening ? Vector3::Lerp({}, open0, t) : Vector3::Lerp(open0, {}, t));
    Leaf(1).SetLocalPosition(opening ? Vector3::Lerp({}, open1, t) : Vector3::Lerp(open1, {}, t));
}

engine::Routine DoubleDoor::Run(bool opening) {
    time = 0;
    if (opening) co_await engine::WaitForSeconds{timedelay};
    // A duration of 0 skips the loop, so the division below never meets a zero.
    while (time < duration) {
        time += engine::Time::DeltaTime();
        MoveLeaves(opening, time / duration);  // Lerp clamps past the end
        co_await engine::NextFrame();
    }
}

}  // namespace game
