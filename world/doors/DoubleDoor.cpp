#include "world/doors/DoubleDoor.h"

#include <algorithm>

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
    StartRoutine(Open());
}

void DoubleDoor::CloseDoor() { StartRoutine(Close()); }

void DoubleDoor::SetDoor(bool isopen) {
    time = duration;
    const Vector3 open0{-range, 0, 0}, open1{range, 0, 0};
    Leaf(0).SetLocalPosition(isopen ? open0 : Vector3{});
    Leaf(1).SetLocalPosition(isopen ? open1 : Vector3{});
}

void DoubleDoor::MoveLeaves(bool opening, float t) {
    const Vector3 open0{-range, 0, 0}, open1{range, 0, 0};
    Leaf(0).SetLocalPosition(opening ? Vector3::Lerp({}, open0, t) : Vector3::Lerp(open0, {}, t));
    Leaf(1).SetLocalPosition(opening ? Vector3::Lerp({}, open1, t) : Vector3::Lerp(open1, {}, t));
}

engine::Routine DoubleDoor::Open() {
    time = 0;
    co_await engine::WaitForSeconds{timedelay};
    while (time < duration) {
        time += engine::Time::DeltaTime();
        MoveLeaves(true, std::clamp(time / duration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

engine::Routine DoubleDoor::Close() {
    time = 0;
    while (time < duration) {
        time += engine::Time::DeltaTime();
        MoveLeaves(false, std::clamp(time / duration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

}  // namespace game
