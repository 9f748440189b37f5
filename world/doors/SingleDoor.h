#pragma once
// A one-leaf door that swings about one local axis by `angle` degrees. Each swing keeps its own
// clock; SetDoor is the base's and does nothing.
#include "common/Direction.h"
#include "world/doors/Door.h"

namespace game {

class SingleDoor : public Door {
public:
    static void Describe(engine::TypeBuilder<SingleDoor>& t);

    void OpenDoor() override;
    void CloseDoor() override;

    float angle = 0.0f;
    Direction direction = Direction::X;

private:
    engine::Routine Swing(bool opening);
};

}  // namespace game
