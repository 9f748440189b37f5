/*
 * Turns leaf 0 between no rotation and the open rotation, one step a frame. The gate switches and
 * the sound starts with the call, while the swing follows over duration seconds.
 */
#include "world/doors/SingleDoor.h"

#include <algorithm>

#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/math/Quaternion.h"

namespace game {

using engine::Quaternion;

void SingleDoor::Describe(engine::TypeBuilder<SingleDoor>& t) {
    t.Field("angle", &SingleDoor::angle).Field("direction", &SingleDoor::direction);
}

void SingleDoor::OpenDoor() {
    OpenWay(true);
    StartRoutine(Swing(true));
    PlaySound(soundID);
}

void SingleDoor::CloseDoor() {
    OpenWay(false);
    StartRoutine(Swing(false));
    PlaySound(soundID);
}

engine::Routine SingleDoor::Swing(bool opening) {
    float clock = 0;
    while (clock < duration) {
        clock += engine::Time::DeltaTime();
        // With duration 0.5 and a clock of 0.52 the quotient is 1.04; clamped to 1, the last step
        // lands exactly on the end pose.
        const float t = std::clamp(clock / duration, 0.0f, 1.0f);
        // Read every frame: a scene event may change the angle or the axis mid-swing.
        const Quaternion open = Quaternion::Euler(AlongAxis(direction, angle));
        // A closing starts from the full open rotation, so closing a half-open leaf first jumps it
        // to fully open.
        Leaf(0).SetLocalRotation(opening ? Quaternion::Slerp(Quaternion::Identity(), open, t)
                                         : Quaternion::Slerp(open, Quaternion::Identity(), t));
        co_await engine::NextFrame();
    }
}

}  // namespace game
