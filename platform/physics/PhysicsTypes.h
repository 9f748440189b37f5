#pragma once
// Registers the physics components (colliders, bodies, the character controller) by name.
namespace engine {
void RegisterPhysicsTypes();
}
