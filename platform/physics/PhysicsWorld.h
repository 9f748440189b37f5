#pragma once
// The engine's collision world, held in Bullet: registered colliders, bodies and controllers,
// the fixed physics step, the trigger and collision contacts it judges, and the queries.
// Reach it with Engine::Current().GetSystem<PhysicsWorld>(); game code uses Physics instead.
#include <memory>
#include <vector>

#include "platform/Handle.h"
#include "platform/LayerMask.h"
#include "platform/System.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 g);

    void PhysicsStep(float fixedDt) override;
    void OnComponentDestroyed(Component& component) override;

    // Called by the components as they are enabled and disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // Pushes the poses of everything whose transform changed since the last push.
    void SyncTransforms();

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                       bool hitTriggers);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, LayerMask mask,
                    bool hitTriggers, RaycastHit* hit);
    std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, LayerMask mask, bool hitTriggers);
    std::vector<Ref<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                          LayerMask mask, bool hitTriggers);

    // Capsule sweeps for character controllers: solid colliders only, never `self` nor colliders
    // on its object or below it. `center` is the capsule's middle; the capsule is upright.
    struct CapsuleHit {
        float distance = 0;
        Vector3 point;
        Vector3 normal;
        Collider* collider = nullptr;
    };
    bool SweepCapsule(const Collider& self, Vector3 center, float radius, float halfSegment,
                      Vector3 direction, float distance, CapsuleHit& hit);
    bool RaycastSolid(const Collider& self, Vector3 origin, Vector3 direction, float distance,
                      CapsuleHit& hit);
    // Moves an overlapping capsule out of the solids it sinks into; returns the freed centre.
    Vector3 Depenetrate(const Collider& self, Vector3 center, float radius, float halfSegment);

    struct Impl;

private:
    Vector3 gravity_{0, -9.81f, 0};
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
