#pragma once
// A glass piece the drone pushes along its forward direction.
#include "core/ICollisionDrone.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BrokenGlass : public engine::Behaviour, public ICollisionDrone {
public:
    static void Describe(engine::TypeBuilder<BrokenGlass>& t);

    void OnConllisonDrone(engine::Vector3 direction) override;

    engine::Ref<engine::Rigidbody> rb;
};

}  // namespace game
