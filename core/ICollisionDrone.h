#pragma once
// Objects that react when the remote-controlled drone flies into them. The drone's sensor finds
// the implementor among the components of the touched collider's parent object.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/math/Vector3.h"

namespace game {

class ICollisionDrone {
public:
    virtual ~ICollisionDrone() = default;
    // `direction`: the sensor's forward direction in world space, the way the drone pushes.
    virtual void OnConllisonDrone(engine::Vector3 direction) = 0;

    // The first component of `object` that takes drone touches, or none. Not a Ref: use it at once.
    static ICollisionDrone* Find(const engine::Object& object) {
        for (const auto& c : object.Components())
            if (auto* target = dynamic_cast<ICollisionDrone*>(c.get())) return target;
        return nullptr;
    }
};

}  // namespace game
