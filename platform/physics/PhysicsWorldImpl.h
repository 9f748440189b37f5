#pragma once
// The physics world's private state, shared by its three sources: PhysicsWorld.cpp keeps Bullet in
// step with the scene, PhysicsContacts.cpp judges and sends trigger and collision contacts, and
// PhysicsQueries.cpp answers casts and overlaps. Only those sources include this.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Handle.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SteppedWorld.h"

namespace engine {

class Behaviour;
class Object;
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

// Collects every collider a volume overlaps (not merely touches), once per contact point.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    std::function<bool(const ColliderEntry*)> accept;
    std::vector<ColliderEntry*>* found = nullptr;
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
        if (auto* e = EntryOf(other)) found->push_back(e);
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
    SteppedWorld dynamics{&dispatcher, &broadphase, &solver, &config};

    // Every enabled collider, triggers included, placed at its world pose: all queries and
    // trigger overlaps run here, so that a body's parts map one-to-one to their colliders.
    btCollisionDispatcher queryDispatcher{&config};
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld query{&queryDispatcher, &queryBroadphase, &config};

    // In the order they joined; a removed collider's record waits here, emptied, until the next
    // sync frees it, so that the queues below never point at freed memory.
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    size_t removedColliders = 0;
    uint64_t nextOrder = 1;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<ColliderEntry*> triggers;
    // Colliders that move with a body or are controllers: the only ones a standing trigger can meet.
    std::vector<ColliderEntry*> movers;

    // What the next sync looks at: colliders whose pose or settings may have changed, colliders
    // whose grouping may have, and bodies whose parts may have.
    std::vector<ColliderEntry*> dirty;
    std::vector<ColliderEntry*> regroup;
    uint64_t seenFieldWrites = 0;
    size_t queryInserts = 0;  // into the query world's tree since it was last rebalanced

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
    void MarkDirty(ColliderEntry& e);
    void MarkRegroup(ColliderEntry& e);
    // Queues every collider and body on `o` and below it: their transforms moved.
    void MarkMoved(Object& o, bool reparented);
    void MarkMovedParts(Object& o, bool reparented);
    // Queues the grouping of every collider on `o` and below it: a body or controller came or went.
    void MarkRegroupBelow(Object& o);
    // Which body `e` moves with, whether it is a part of the body's shape, and whether it stands
    // in the dynamics world on its own.
    void Regroup(ColliderEntry& e);
    void SetOwner(ColliderEntry& e, BodyEntry* body);
    // Rereads every collider's settings: some code wrote one.
    void RereadFields();
    // Frees the records of removed colliders.
    void Compact();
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
    // Fills `found` with every collider the shape overlaps at `pose`, each once, sorted by address.
    void Overlaps(btCollisionShape& shape, const btTransform& pose, std::function<bool(const ColliderEntry*)> accept,
                  std::vector<ColliderEntry*>& found);
    static std::vector<Ref<Collider>> InCreationOrder(std::vector<ColliderEntry*>& found);
};

}  // namespace engine
