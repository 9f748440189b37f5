#pragma once
// A two-leaf door whose leaves slide apart along their parents' local x axis, after an optional
// delay. Opening and closing share one clock, so a snap by SetDoor ends a running motion.
#include "world/doors/Door.h"

namespace game {

class DoubleDoor : public Door {
public:
    static void Describe(engine::TypeBuilder<DoubleDoor>& t);

    void OpenDoor() override;
    // Puts both leaves at once in the open or the closed pose.
    void SetDoor(bool isopen) override;
    void CloseDoor() override;

    float timedelay = 0.0f;
    float range = 0.0f;
    float time = 0.0f;

private:
    // Only an opening waits for the delay.
    engine::Routine Run(bool opening);
    // Both leaves at `t` along the opening or the closing path; each path runs from its own
    // fixed start, not from where the leaves stand.
    void MoveLeaves(bool opening, float t);
};

}  // namespace game
