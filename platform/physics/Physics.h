#pragma once
// World queries (rays, sphere sweeps, overlaps) and global physics settings. Every query first
// brings the world up to date with transforms moved since the last step or query.
#include <limits>
#include <vector>

#include "platform/Handle.h"
#include "platform/LayerMask.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
    Ref<Transform> transform;  // the body's transform when the collider has one, else the collider's
    Ref<Rigidbody> rigidbody;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static inline bool queriesHitTriggers = true;

    static Vector3 Gravity();
    static void SetGravity(Vector3 g);

    // A ray that starts inside a collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
        LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere; colliders it overlaps at the start are not hit. `distance` is how far the
    // centre travelled, `point` where the surfaces met.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                           QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);

    // Colliders touching the volume, in creation order.
    static std::vector<Ref<Collider>> OverlapSphere(
        Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static std::vector<Ref<Collider>> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion rotation = Quaternion::Identity(),
        LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
                            QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);

    // Pushes transforms moved by code into the world now (queries and steps do this themselves).
    static void SyncTransforms();

    static bool HitsTriggers(QueryTriggerInteraction qti) {
        return qti == QueryTriggerInteraction::Collide ||
               (qti == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }
};

}  // namespace engine
