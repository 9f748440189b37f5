#pragma once
// A volume that reports the drone's sensor entering and leaving it; other colliders pass unseen.
#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace game {

class SensorDrone : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SensorDrone>& t);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::SceneEvent enter;
    engine::SceneEvent exit;
};

}  // namespace game
