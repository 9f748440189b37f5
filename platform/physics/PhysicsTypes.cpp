/*
 * Enters the collider, character controller and rigid body classes into the global registry, each
 * with its base class and a name.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    auto& r = Registry::Global();
    // The template arguments are the type and its base; Collider is registered before the four
    // types that build on it.
    r.RegisterComponent<Collider, Behaviour>("Collider");
    r.RegisterComponent<BoxCollider, Collider>("BoxCollider");
    r.RegisterComponent<SphereCollider, Collider>("SphereCollider");
    r.RegisterComponent<CapsuleCollider, Collider>("CapsuleCollider");
    r.RegisterComponent<CharacterController, Collider>("CharacterController");
    r.RegisterComponent<Rigidbody, Behaviour>("Rigidbody");
}

}  // namespace engine
