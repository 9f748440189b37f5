/*
 * Slides leaf 0 between its parent's origin and an offset of range along the chosen axis. It takes
 * the delay and range from the double door but replaces its motion, so leaf 1 is never asked for.
 */
#include "world/doors/SlidingDoor.h"

#include <algorithm>
#include <string>

#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/math/Vector3.h"

namespace game {

using engine::Vector3;

// OpenDoor has two overloads, so the cast is needed to pick the one with the bool.
void SlidingDoor::Describe(engine::TypeBuilder<SlidingDoor>& t) {
    // Shadows the double door's "time" field: content sets this door's own clock.
    t.Field("time", &SlidingDoor::time)
        .Field("direction", &SlidingDoor::direction)
        .Method("OpenDoor", static_cast<void (SlidingDoor::*)(bool)>(&SlidingDoor::OpenDoor));
}

void SlidingDoor::OpenDoor() { OpenDoor(true); }

void SlidingDoor::OpenDoor(bool isPlaySound) {
    // Always the door key, whatever soundID says.
    if (isPlaySound) PlaySound(std::string(Constant::opendoor));
    OpenWay(true);
    StartRoutine(Slide(true));
}

void SlidingDoor::CloseDoor() {
    PlaySound(std::string(Constant::opendoor));
    OpenWay(false);
    StartRoutine(Slide(false));
}

void SlidingDoor::SetDoor(bool isopen) {
    // This is the door's own clock, the one Slide tests; a slide still in its delay then finds the
    // loop condition false and moves nothing.
    time = duration;
    OpenWay(isopen);
    Leaf(0).SetLocalPosition(isopen ? AlongAxis(direction, range) : Vector3{});
}

engine::Routine SlidingDoor::Slide(bool opening) {
    time = 0;
    // Read once, before the delay: a change of axis or range during a slide counts only from the
    // next one, unlike in SingleDoor.
    const Vector3 offset = AlongAxis(direction, range);
    co_await engine::WaitForSeconds{timedelay};
    while (time < duration) {
        time += engine::Time::DeltaTime();
        const float t = std::clamp(time / duration, 0.0f, 1.0f);
        Leaf(0).SetLocalPosition(opening ? Vector3::Lerp({}, offset, t) : Vector3::Lerp(offset, {}, t));
        co_await engine::NextFrame();
    }
}

}  // namespace game
