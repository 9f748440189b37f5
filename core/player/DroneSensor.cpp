/*
 * Turns a trigger contact into a push: the ICollisionDrone found one level above the touched
 * collider receives this object's forward axis, whatever side was touched.
 */
#include "core/player/DroneSensor.h"

#include "core/ICollisionDrone.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"

namespace game {

void DroneSensor::OnTriggerEnter(engine::Collider& other) {
    const engine::Transform* parent = other.GetTransform().Parent();
    if (!parent) return;
    if (ICollisionDrone* target = ICollisionDrone::Find(parent->GetObject()))
        target->OnConllisonDrone(GetTransform().Forward());
}

}  // namespace game
