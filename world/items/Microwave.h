#pragma once
// The microwave: selecting it starts its animation, whose events play its sounds and close its
// door.
#include "core/Item.h"

namespace engine {
class Animator;
}

namespace game {

class SingleDoor;

class Microwave : public Item {
public:
    static void Describe(engine::TypeBuilder<Microwave>& t);
    // Silent: the animation plays the sounds.
    void Select() override;
    void SfxOpenDoor();
    void SfxUse();
    void SfxCloseDoor();
    void CloseDoor();

    engine::Ref<engine::Animator> animator;
    engine::Ref<SingleDoor> singleDoor;
};

}  // namespace game
