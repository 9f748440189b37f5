#pragma once
// The physics world's private state, shared by its three sources: PhysicsWorld.cpp keeps Bullet in
// step with the scene, PhysicsContacts.cpp judges and sends trigger and collision contacts, and
// PhysicsQueries.cpp answers casts and overlaps. Only those sources include this.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/Handle.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class Behaviour;
struct Collision;

namespace physics_detail {

constexpr float kMinSize = 1e-4f;

std::shared_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g);

inline btTransform PoseOf(const ColliderGeometry& g) {
    return btTransform(ToBt(g.rotation), ToBt(g.position));
}

inline ColliderEntry* EntryOf(const btCollisionObject* o) {
    if (!o || o->getUserIndex() != kColliderTag) return nullptr;
    return static_cast<ColliderEntry*>(o->getUserPointer());
}

// Colliders a controller never collides with: itself and whatever rides on its own object.
inline bool OwnPart(const Collider& self, const ColliderEntry* e) {
    return e->collider == &self || e->collider->GetTransform().IsChildOf(self.GetTransform());
}

// Collects every collider a volume overlaps (not merely touches).
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    std::function<bool(const ColliderEntry*)> accept;
    std::set<ColliderEntry*> found;
    const btCollisionObject* self = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return e && accept(e);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        if (auto* e = EntryOf(other)) found.insert(e);
        return 0;
    }
};

// Contacts between the two colliders of a pair; `a` always has the lower creation number.
enum class PairKind : uint8_t { Trigger, Collision };

struct PairKey {
    uint64_t a, b;
    PairKind kind;
    auto operator<=>(const PairKey&) const = default;
};

struct Observation {
    ColliderEntry* a;
    ColliderEntry* b;
    Vector3 relativeVelocity;  // b's minus a's
    std::vector<Vector3> contacts;
};

struct Pair {
    Ref<Collider> a, b;
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

struct Event {
    EventKind kind;
    Ref<Collider> a, b;
    Vector3 relativeVelocity;
    std::vector<Vector3> contacts;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    using PairKey = physics_detail::PairKey;
    using PairKind = physics_detail::PairKind;
    using Pair = physics_detail::Pair;
    using Observation = physics_detail::Observation;
    using Event = physics_detail::Event;

    PhysicsWorld& owner;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

    // Every enabled collider, triggers included, placed at its world pose: all queries and
    // trigger overlaps run here, so that a body's parts map one-to-one to their colliders.
    btCollisionDispatcher queryDispatcher{&config};
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld query{&queryDispatcher, &queryBroadphase, &config};

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    bool topologyDirty = true;

    std::map<PairKey, Pair> pairs;

    // Moved colliders and kinematic bodies refresh their bounds when they are synced, so Bullet
    // need not recompute every static solid's bounds each step.
    explicit Impl(PhysicsWorld& o) : owner(o) {
        dynamics.setForceUpdateAllAabbs(false);
        query.setForceUpdateAllAabbs(false);
    }

    // --- bookkeeping and syncing transforms (PhysicsWorld.cpp) ----------------------------

    void WakeBodiesNear(const btCollisionObject& o);
    void RemoveSolid(ColliderEntry& e);
    void AddSolid(ColliderEntry& e);
    void DetachCollider(ColliderEntry& e);
    void RemoveBodyFromWorld(BodyEntry& b);
    void AddBodyToWorld(BodyEntry& b);
    void ApplyGravity(BodyEntry& b);
    // Which body each collider moves with, which colliders make each body's shape, and which
    // colliders stand in the dynamics world on their own.
    void RefreshTopology();
    void Rebuild(ColliderEntry& e, const ColliderGeometry& g);
    void UpdateCollider(ColliderEntry& e);
    void ApplySettings(BodyEntry& b);
    void ApplyMass(BodyEntry& b);
    btTransform BodyPose(const BodyEntry& b) const;
    void RebuildCompound(BodyEntry& b);
    void CreateBody(BodyEntry& b);
    void UpdateBody(BodyEntry& b);
    void Sync();
    void ApplyPendingMoves();
    void ApplyPendingForces(float dt);
    void WriteBack();

    // --- contacts and triggers (PhysicsContacts.cpp) ---------------------------------------

    static Vector3 VelocityOf(const ColliderEntry& e, bool preStep);
    static bool SameGroup(const ColliderEntry& a, const ColliderEntry& b);
    static PairKey KeyOf(ColliderEntry*& a, ColliderEntry*& b, PairKind kind);
    void ObserveTriggers(std::map<PairKey, Observation>& seen);
    ColliderEntry* Resolve(const btCollisionObject* o, int index);
    void ObserveCollisions(std::map<PairKey, Observation>& seen);
    std::vector<Event> JudgeContacts();
    // Everything that hears about `self`'s contacts: behaviours on its object and, when it moves
    // with a body on another object, on the body's object.
    static std::vector<Ref<Behaviour>> Listeners(Collider& self);
    static Collision MakeCollision(Collider& other, Vector3 relativeVelocity,
                                   const std::vector<Vector3>& contacts);
    static void Send(const Event& ev, Collider& self, Collider& other, Vector3 relativeVelocity);
    void Dispatch(const std::vector<Event>& events);

    // --- queries (PhysicsQueries.cpp) -------------------------------------------------------

    // How far a ray can usefully go: past the far side of everything in the world.
    float ClipLength(Vector3 origin, float maxDistance);
    std::set<ColliderEntry*> Overlaps(btCollisionShape& shape, const btTransform& pose,
                                      std::function<bool(const ColliderEntry*)> accept);
    static std::vector<Ref<Collider>> InCreationOrder(const std::set<ColliderEntry*>& found);
};

}  // namespace engine
