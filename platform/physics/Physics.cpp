/*
 * Static front for physics queries: each call finds the current engine's PhysicsWorld and forwards
 * to it, keeping no state here. The trigger option is reduced to a flag by HitsTriggers on the
 * way, and arguments are reordered to suit the world's own methods.
 */
#include "platform/physics/Physics.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up again on each call, so no reference is held that could outlive the engine it came
// from.
PhysicsWorld& World() {
    return Engine::Current().GetSystem<PhysicsWorld>();
}
}  // namespace

Vector3 Physics::Gravity() {
    return World().Gravity();
}
void Physics::SetGravity(Vector3 g) {
    World().SetGravity(g);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction qti) {
    return World().Raycast(origin, direction, maxDistance, mask, HitsTriggers(qti), &hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction qti) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, mask, HitsTriggers(qti), &hit);
}

// The null hit pointer asks for a yes or no answer without details of what was struck.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction qti) {
    return World().Raycast(origin, direction, maxDistance, mask, HitsTriggers(qti), nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggerInteraction qti) {
    return World().RaycastAll(origin, direction, maxDistance, mask, HitsTriggers(qti));
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggerInteraction qti) {
    return World().SphereCast(origin, radius, direction, maxDistance, mask, HitsTriggers(qti), &hit);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                  QueryTriggerInteraction qti) {
    return World().OverlapSphere(center, radius, mask, HitsTriggers(qti));
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                               LayerMask mask, QueryTriggerInteraction qti) {
    return World().OverlapBox(center, halfExtents, rotation, mask, HitsTriggers(qti));
}

// Gathers the full overlap list just to test whether it is empty, so it costs no less than
// OverlapSphere.
bool Physics::CheckSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction qti) {
    return !World().OverlapSphere(center, radius, mask, HitsTriggers(qti)).empty();
}

// CharacterController::Move makes this same call on the world before it sweeps, so callers need
// not do it first.
void Physics::SyncTransforms() {
    World().SyncTransforms();
}

}  // namespace engine
