#pragma once
// A one-leaf door that slides `range` along one local axis of its leaf's parent, after the
// inherited delay both ways. It keeps its own clock, apart from the double door's.
#include "common/Direction.h"
#include "world/doors/DoubleDoor.h"

namespace game {

class SlidingDoor : public DoubleDoor {
public:
    static void Describe(engine::TypeBuilder<SlidingDoor>& t);

    void OpenDoor() override;
    void OpenDoor(bool isPlaySound);
    void CloseDoor() override;
    // Only its own leaf, along its own axis, and its own clock: a running slide ends at its next
    // frame.
    void SetDoor(bool isopen) override;

    float time = 0.0f;
    Direction direction = Direction::X;

private:
    engine::Routine Slide(bool opening);
};

}  // namespace game
