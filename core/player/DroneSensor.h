#pragma once
// The drone's touch: on a trigger collider of the drone, it hands each touched drone-reactive
// object (switch, lock, glass) the direction the drone pushes.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class DroneSensor : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<DroneSensor>&) {}

    // The target sits on the touched collider's parent object; a collider without a parent, or
    // whose parent takes no drone touches, is ignored.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
