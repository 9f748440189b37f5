#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "platform/Engine.h"
#include "platform/EngineError.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Identifies a transform chain's state: any pose or parent change along it changes `pose`;
// `structure` changes only when the chain itself (who is whose parent) does.
struct ChainSig {
    uint64_t pose;
    uint64_t structure;
};

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

ChainSig Signature(const Transform& t, const Transform* stop) {
    uint64_t pose = 1469598103934665603ull, structure = 1099511628211ull;
    for (const Transform* c = &t; c && c != stop; c = c->Parent()) {
        auto p = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(c));
        pose = Mix(Mix(pose, p), c->Version());
        structure = Mix(structure, p);
    }
    return {pose, structure};
}

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.size == b.size && a.radius == b.radius && a.height == b.height &&
           a.axis == b.axis;
}

bool SameDims(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.axis == b.axis;
}

constexpr float kMinSize = 1e-4f;

std::shared_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g) {
    switch (g.kind) {
        case ShapeKind::Box: {
            Vector3 h = Vector3::Max(g.halfExtents, {kMinSize, kMinSize, kMinSize});
            auto* box = new btBoxShape(ToBt(h));
            // Bullet rounds box edges by the margin; keep it well inside thin boxes.
            box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
            return std::shared_ptr<btCollisionShape>(box);
        }
        case ShapeKind::Sphere:
            return std::shared_ptr<btCollisionShape>(new btSphereShape(std::max(g.radius, kMinSize)));
        case ShapeKind::Capsule: {
            float r = std::max(g.radius, kMinSize), h = 2.0f * g.halfSegment;
            if (g.axis == 0) return std::shared_ptr<btCollisionShape>(new btCapsuleShapeX(r, h));
            if (g.axis == 2) return std::shared_ptr<btCollisionShape>(new btCapsuleShapeZ(r, h));
            return std::shared_ptr<btCollisionShape>(new btCapsuleShape(r, h));
        }
    }
    return nullptr;
}

btTransform PoseOf(const ColliderGeometry& g) {
    return btTransform(ToBt(g.rotation), ToBt(g.position));
}

ColliderEntry* EntryOf(const btCollisionObject* o) {
    if (!o || o->getUserIndex() != kColliderTag) return nullptr;
    return static_cast<ColliderEntry*>(o->getUserPointer());
}

bool Accepts(const ColliderEntry* e, LayerMask mask, bool hitTriggers) {
    if (!e) return false;
    if (e->isTrigger && !hitTriggers) return false;
    return mask.Contains(e->collider->GetObject().Layer());
}

// Colliders a controller never collides with: itself and whatever rides on its own object.
bool OwnPart(const Collider& self, const ColliderEntry* e) {
    return e->collider == &self || e->collider->GetTransform().IsChildOf(self.GetTransform());
}

Vector3 NormalTowards(const btManifoldPoint& cp, const btCollisionObjectWrapper* w0,
                      const btCollisionObject* self) {
    // m_normalWorldOnB points from B towards A.
    Vector3 n = FromBt(cp.m_normalWorldOnB);
    return w0->getCollisionObject() == self ? n : -n;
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

struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Hit {
        float fraction;
        Vector3 normal;
        ColliderEntry* entry;
    };
    std::function<bool(const ColliderEntry*)> accept;
    bool all = false;
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return e && accept(e);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hit h{r.m_hitFraction, FromBt(n).Normalized(), EntryOf(r.m_collisionObject)};
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        hits.assign(1, h);
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    std::function<bool(const ColliderEntry*)> accept;
    btVector3 direction;
    ColliderEntry* entry = nullptr;
    Vector3 point, normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return e && accept(e);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface we are already leaving (touching it from behind) does not stop the sweep.
        if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        entry = EntryOf(r.m_hitCollisionObject);
        point = FromBt(r.m_hitPointLocal);
        normal = FromBt(n).Normalized();
        return r.m_hitFraction;
    }
};

RaycastHit MakeHit(ColliderEntry& e, Vector3 point, Vector3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = Ref<Collider>(e.collider);
    Ref<Rigidbody> body = e.collider->AttachedRigidbody();
    hit.rigidbody = body;
    hit.transform =
        body ? Ref<Transform>(&body->GetTransform()) : Ref<Transform>(&e.collider->GetTransform());
    return hit;
}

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

}  // namespace

struct PhysicsWorld::Impl {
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

    // --- bookkeeping -------------------------------------------------------------------

    void WakeBodiesNear(const btCollisionObject& o) {
        btVector3 mn, mx;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
        const btVector3 pad(0.1f, 0.1f, 0.1f);
        mn -= pad;
        mx += pad;
        for (auto& b : bodies) {
            if (!b->rb || !b->inWorld || b->rb->isActive() || b->kinematic) continue;
            btVector3 bmn, bmx;
            b->rb->getAabb(bmn, bmx);
            if (TestAabbAgainstAabb2(mn, mx, bmn, bmx)) b->rb->activate(true);
        }
    }

    void RemoveSolid(ColliderEntry& e) {
        if (!e.solidInWorld) return;
        dynamics.removeCollisionObject(e.solid.get());
        e.solidInWorld = false;
        WakeBodiesNear(*e.solid);
    }

    void AddSolid(ColliderEntry& e) {
        if (e.solidInWorld || !e.built) return;
        if (!e.solid) {
            e.solid = std::make_unique<btCollisionObject>();
            e.solid->setUserPointer(&e);
            e.solid->setUserIndex(kColliderTag);
        }
        e.solid->setCollisionShape(e.shape.get());
        e.solid->setWorldTransform(PoseOf(e.geometry));
        if (e.isController) {
            e.solid->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            e.solid->setActivationState(DISABLE_DEACTIVATION);
            dynamics.addCollisionObject(e.solid.get(), btBroadphaseProxy::KinematicFilter,
                                        btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter |
                                                                        btBroadphaseProxy::KinematicFilter));
        } else {
            e.solid->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            dynamics.addCollisionObject(e.solid.get(), btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        e.solidInWorld = true;
        WakeBodiesNear(*e.solid);
    }

    void DetachCollider(ColliderEntry& e) {
        if (e.query && e.built) query.removeCollisionObject(e.query.get());
        RemoveSolid(e);
        if (e.owner) {
            e.owner->compoundDirty = true;
            std::replace(e.owner->members.begin(), e.owner->members.end(), &e,
                         static_cast<ColliderEntry*>(nullptr));
            std::erase(e.owner->newMembers, &e);
        }
        e.owner = nullptr;
    }

    void RemoveBodyFromWorld(BodyEntry& b) {
        if (!b.inWorld) return;
        dynamics.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }

    void AddBodyToWorld(BodyEntry& b) {
        if (b.inWorld) return;
        if (b.kinematic)
            dynamics.addRigidBody(b.rb.get(), btBroadphaseProxy::KinematicFilter,
                                  btBroadphaseProxy::AllFilter ^
                                      (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
        else
            dynamics.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        b.inWorld = true;
        ApplyGravity(b);
    }

    void ApplyGravity(BodyEntry& b) {
        if (!b.rb) return;
        if (b.gravity && !b.kinematic) {
            b.rb->setFlags(b.rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.rb->setGravity(ToBt(owner.gravity_));
        } else {
            b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.rb->setGravity(btVector3(0, 0, 0));
        }
    }

    // --- syncing transforms --------------------------------------------------------------

    // Which body each collider moves with, which colliders make each body's shape, and which
    // colliders stand in the dynamics world on their own.
    void RefreshTopology() {
        for (auto& b : bodies) b->newMembers.clear();
        for (auto& ep : colliders) {
            ColliderEntry& e = *ep;
            Rigidbody* rb = e.collider->AttachedRigidbody().Get();
            BodyEntry* body = rb ? rb->entry_ : nullptr;
            if (e.owner && e.owner != body) e.owner->compoundDirty = true;
            e.owner = body;
            e.inCompound = body && !e.isTrigger && !e.isController;
            if (e.inCompound) body->newMembers.push_back(&e);
            Ref<CharacterController> cc = e.collider->GetObject().GetComponent<CharacterController>();
            e.bodyOrController = body || e.isController || (cc && cc->entry_);
            bool standsAlone = !e.inCompound && !e.isTrigger;
            if (standsAlone && e.built)
                AddSolid(e);
            else if (!standsAlone)
                RemoveSolid(e);
        }
        for (auto& b : bodies)
            if (b->newMembers != b->members) b->compoundDirty = true;
        topologyDirty = false;
    }

    void Rebuild(ColliderEntry& e, const ColliderGeometry& g) {
        std::shared_ptr<btCollisionShape> old = e.shape;
        e.shape = MakeShape(g);
        e.geometry = g;
        if (!e.query) {
            e.query = std::make_unique<btCollisionObject>();
            e.query->setUserPointer(&e);
            e.query->setUserIndex(kColliderTag);
        }
        if (e.built) query.removeCollisionObject(e.query.get());
        e.query->setCollisionShape(e.shape.get());
        e.query->setWorldTransform(PoseOf(g));
        query.addCollisionObject(e.query.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
        bool wasSolid = e.solidInWorld;
        RemoveSolid(e);
        e.built = true;
        if (wasSolid) AddSolid(e);
        if (e.owner) e.owner->compoundDirty = true;
    }

    void UpdateCollider(ColliderEntry& e) {
        Collider& c = *e.collider;
        ColliderShape shape = c.LocalShape();
        bool fieldsChanged = !SameShape(shape, e.localShape) || !(c.center == e.localCenter);
        if (e.built && !fieldsChanged && e.newPoseSig == e.poseSig) return;
        e.localShape = shape;
        e.localCenter = c.center;
        e.poseSig = e.newPoseSig;
        ColliderGeometry g = c.Geometry();
        if (!e.built || !SameDims(g, e.geometry)) {
            Rebuild(e, g);
        } else {
            e.geometry = g;
            e.query->setWorldTransform(PoseOf(g));
            query.updateSingleAabb(e.query.get());
            if (e.solidInWorld) {
                WakeBodiesNear(*e.solid);
                e.solid->setWorldTransform(PoseOf(g));
                dynamics.updateSingleAabb(e.solid.get());
                WakeBodiesNear(*e.solid);
            }
        }
        if (e.inCompound && e.owner) {
            uint64_t rel = Signature(c.GetTransform(), &e.owner->body->GetTransform()).pose;
            if (rel != e.relSig || fieldsChanged) e.owner->compoundDirty = true;
        }
    }

    void ApplySettings(BodyEntry& b) {
        Rigidbody& r = *b.body;
        bool readd = b.kinematic != r.isKinematic || b.mass != r.mass;
        b.mass = r.mass;
        b.kinematic = r.isKinematic;
        b.gravity = r.useGravity;
        b.drag = r.drag;
        b.angularDrag = r.angularDrag;
        b.freeze = r.freezeRotation;
        if (readd) RemoveBodyFromWorld(b);
        ApplyMass(b);
        b.rb->setDamping(1.0f - std::exp(-std::max(0.0f, b.drag)),
                         1.0f - std::exp(-std::max(0.0f, b.angularDrag)));
        b.rb->setAngularFactor(b.freeze ? 0.0f : 1.0f);
        if (b.freeze) b.rb->setAngularVelocity(btVector3(0, 0, 0));
        ApplyGravity(b);
        if (readd) AddBodyToWorld(b);
    }

    void ApplyMass(BodyEntry& b) {
        btRigidBody& rb = *b.rb;
        if (b.kinematic) {
            rb.setMassProps(0, btVector3(0, 0, 0));
            rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                 ~btCollisionObject::CF_STATIC_OBJECT);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            float mass = std::max(b.mass, 1e-4f);
            btVector3 inertia(0, 0, 0);
            if (b.members.empty())
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
            else
                rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
            rb.setCollisionFlags(rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                            btCollisionObject::CF_STATIC_OBJECT));
            rb.setMassProps(mass, inertia);
            if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
            rb.activate(true);
        }
        rb.updateInertiaTensor();
    }

    btTransform BodyPose(const BodyEntry& b) const {
        const Transform& t = b.body->GetTransform();
        return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
    }

    void RebuildCompound(BodyEntry& b) {
        b.members = b.newMembers;
        const Transform& frame = b.body->GetTransform();
        b.builtScale = frame.LossyScale();
        b.childShapes.clear();
        if (b.members.empty()) {
            b.shape = std::make_shared<btEmptyShape>();
        } else {
            auto* compound = new btCompoundShape(false, static_cast<int>(b.members.size()));
            std::shared_ptr<btCollisionShape> holder(compound);
            for (ColliderEntry* m : b.members) {
                ColliderGeometry g = m->collider->Geometry(&frame);
                compound->addChildShape(PoseOf(g), m->shape.get());
                b.childShapes.push_back(m->shape);
                m->relSig = Signature(m->collider->GetTransform(), &frame).pose;
            }
            b.shape = holder;
        }
        RemoveBodyFromWorld(b);
        b.rb->setCollisionShape(b.shape.get());
        ApplyMass(b);
        AddBodyToWorld(b);
        b.compoundDirty = false;
    }

    void CreateBody(BodyEntry& b) {
        Rigidbody& r = *b.body;
        b.shape = std::make_shared<btEmptyShape>();
        btRigidBody::btRigidBodyConstructionInfo info(std::max(r.mass, 1e-4f), nullptr, b.shape.get());
        info.m_startWorldTransform = BodyPose(b);
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(&b);
        b.rb->setUserIndex(kBodyTag);
        b.mass = r.mass;
        b.kinematic = r.isKinematic;
        b.poseSig = Signature(r.GetTransform(), nullptr).pose;
        ApplySettings(b);
        if (!b.kinematic) {
            b.rb->setLinearVelocity(ToBt(r.velocity_));
            b.rb->setAngularVelocity(ToBt(b.freeze ? Vector3{} : r.angularVelocity_));
        }
        b.compoundDirty = true;
    }

    void UpdateBody(BodyEntry& b) {
        Rigidbody& r = *b.body;
        if (!b.rb) CreateBody(b);
        if (b.mass != r.mass || b.kinematic != r.isKinematic || b.gravity != r.useGravity ||
            b.drag != r.drag || b.angularDrag != r.angularDrag || b.freeze != r.freezeRotation)
            ApplySettings(b);
        const Transform& t = r.GetTransform();
        uint64_t sig = Signature(t, nullptr).pose;
        if (sig != b.poseSig) {
            b.poseSig = sig;
            if (!(t.LossyScale() == b.builtScale)) b.compoundDirty = true;
            btTransform pose = BodyPose(b);
            b.rb->setWorldTransform(pose);
            // A kinematic body keeps its previous pose as the interpolation start, from which
            // Bullet derives the velocity that carries what rests on it.
            if (!b.kinematic) {
                b.rb->setInterpolationWorldTransform(pose);
                b.rb->activate(true);
            }
            if (b.inWorld) dynamics.updateSingleAabb(b.rb.get());
        }
        if (b.compoundDirty) RebuildCompound(b);
    }

    void Sync() {
        for (auto& ep : colliders) {
            ColliderEntry& e = *ep;
            ChainSig s = Signature(e.collider->GetTransform(), nullptr);
            e.newPoseSig = s.pose;
            if (s.structure != e.newStructSig) {
                e.newStructSig = s.structure;
                topologyDirty = true;
            }
            if (e.isTrigger != (e.collider->isTrigger && !e.isController)) {
                e.isTrigger = e.collider->isTrigger && !e.isController;
                topologyDirty = true;
            }
        }
        if (topologyDirty) RefreshTopology();
        for (auto& ep : colliders) {
            bool wasBuilt = ep->built;
            UpdateCollider(*ep);
            if (!wasBuilt && ep->built) topologyDirty = true;  // now it can stand in the dynamics world
        }
        if (topologyDirty) RefreshTopology();
        for (auto& b : bodies) UpdateBody(*b);
    }

    // --- the step ------------------------------------------------------------------------

    void ApplyPendingMoves() {
        for (auto& b : bodies) {
            Rigidbody& r = *b->body;
            if (r.movePosition_) r.GetTransform().SetPosition(*r.movePosition_);
            if (r.moveRotation_) r.GetTransform().SetRotation(*r.moveRotation_);
            r.movePosition_.reset();
            r.moveRotation_.reset();
        }
    }

    void ApplyPendingForces(float dt) {
        for (auto& b : bodies) {
            Rigidbody& r = *b->body;
            btRigidBody& rb = *b->rb;
            if (!b->kinematic) {
                Vector3 force = r.pendingForce_ + r.pendingAcceleration_ * std::max(b->mass, 1e-4f);
                if (force.SqrMagnitude() > 0) {
                    rb.activate(true);
                    rb.applyCentralForce(ToBt(force));
                }
                if (!b->freeze) {
                    if (r.pendingTorque_.SqrMagnitude() > 0) {
                        rb.activate(true);
                        rb.applyTorque(ToBt(r.pendingTorque_));
                    }
                    if (r.pendingAngularAcceleration_.SqrMagnitude() > 0) {
                        rb.activate(true);
                        rb.setAngularVelocity(rb.getAngularVelocity() +
                                              ToBt(r.pendingAngularAcceleration_ * dt));
                    }
                }
            }
            r.pendingForce_ = r.pendingAcceleration_ = r.pendingTorque_ = r.pendingAngularAcceleration_ = {};
            b->preStepVelocity = FromBt(rb.getLinearVelocity());
        }
    }

    void WriteBack() {
        for (auto& b : bodies) {
            if (b->kinematic || !b->rb->isActive()) continue;
            Transform& t = b->body->GetTransform();
            const btTransform& pose = b->rb->getWorldTransform();
            if (b->freeze)
                t.SetPosition(FromBt(pose.getOrigin()));
            else
                t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()).Normalized());
            b->poseSig = Signature(t, nullptr).pose;
        }
    }

    static Vector3 VelocityOf(const ColliderEntry& e, bool preStep) {
        if (e.owner) return preStep ? e.owner->preStepVelocity : FromBt(e.owner->rb->getLinearVelocity());
        if (e.isController) return static_cast<const CharacterController*>(e.collider)->Velocity();
        return {};
    }

    static bool SameGroup(const ColliderEntry& a, const ColliderEntry& b) {
        if (a.owner && a.owner == b.owner) return true;
        if (a.isController && OwnPart(*a.collider, &b)) return true;
        if (b.isController && OwnPart(*b.collider, &a)) return true;
        return false;
    }

    static PairKey KeyOf(ColliderEntry*& a, ColliderEntry*& b, PairKind kind) {
        if (b->seq < a->seq) std::swap(a, b);
        return {a->seq, b->seq, kind};
    }

    void ObserveTriggers(std::map<PairKey, Observation>& seen) {
        for (auto& tp : colliders) {
            ColliderEntry* t = tp.get();
            if (!t->isTrigger || !t->built) continue;
            OverlapCollector cb;
            cb.self = t->query.get();
            cb.accept = [t](const ColliderEntry* x) {
                return x != t && (t->bodyOrController || x->bodyOrController) && !SameGroup(*t, *x);
            };
            query.contactTest(t->query.get(), cb);
            for (ColliderEntry* x : cb.found) {
                ColliderEntry *a = t, *b = x;
                PairKey key = KeyOf(a, b, PairKind::Trigger);
                seen.try_emplace(key, Observation{a, b, {}, {}});
            }
        }
    }

    ColliderEntry* Resolve(const btCollisionObject* o, int index) {
        if (!o) return nullptr;
        if (o->getUserIndex() == kColliderTag) return static_cast<ColliderEntry*>(o->getUserPointer());
        if (o->getUserIndex() != kBodyTag) return nullptr;
        auto* b = static_cast<BodyEntry*>(o->getUserPointer());
        if (b->members.empty()) return nullptr;
        if (index < 0 || index >= static_cast<int>(b->members.size())) index = 0;
        return b->members[static_cast<size_t>(index)];
    }

    void ObserveCollisions(std::map<PairKey, Observation>& seen) {
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            bool dynamic0 = o0->getUserIndex() == kBodyTag && !o0->isStaticOrKinematicObject();
            bool dynamic1 = o1->getUserIndex() == kBodyTag && !o1->isStaticOrKinematicObject();
            if (!dynamic0 && !dynamic1) continue;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() > 0.005f) continue;
                ColliderEntry* a = Resolve(o0, p.m_index0);
                ColliderEntry* b = Resolve(o1, p.m_index1);
                if (!a || !b || a == b) continue;
                PairKey key = KeyOf(a, b, PairKind::Collision);
                auto [it, fresh] = seen.try_emplace(key, Observation{a, b, {}, {}});
                if (fresh) it->second.relativeVelocity = VelocityOf(*b, true) - VelocityOf(*a, true);
                it->second.contacts.push_back(
                    FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f));
            }
        }
    }

    std::vector<Event> JudgeContacts() {
        std::map<PairKey, Observation> seen;
        ObserveTriggers(seen);
        ObserveCollisions(seen);
        std::vector<Event> events;
        for (auto it = pairs.begin(); it != pairs.end();) {
            Collider* a = it->second.a.Get();
            Collider* b = it->second.b.Get();
            if (!a || !b) {
                it = pairs.erase(it);
                continue;
            }
            // Frozen while either side is out of the world: no exit, and no enter when it returns
            // still overlapping.
            if (!a->entry_ || !b->entry_) {
                ++it;
                continue;
            }
            auto s = seen.find(it->first);
            bool trigger = it->first.kind == PairKind::Trigger;
            if (s != seen.end()) {
                if (trigger) events.push_back({EventKind::TriggerStay, it->second.a, it->second.b, {}, {}});
                seen.erase(s);
                ++it;
            } else {
                Vector3 rel;
                if (!trigger) rel = VelocityOf(*b->entry_, false) - VelocityOf(*a->entry_, false);
                events.push_back({trigger ? EventKind::TriggerExit : EventKind::CollisionExit,
                                  it->second.a,
                                  it->second.b,
                                  rel,
                                  {}});
                it = pairs.erase(it);
            }
        }
        for (auto& [key, obs] : seen) {
            Ref<Collider> a(obs.a->collider), b(obs.b->collider);
            pairs.emplace(key, Pair{a, b});
            bool trigger = key.kind == PairKind::Trigger;
            events.push_back({trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, a, b,
                              obs.relativeVelocity, std::move(obs.contacts)});
        }
        return events;
    }

    // Everything that hears about `self`'s contacts: behaviours on its object and, when it moves
    // with a body on another object, on the body's object.
    static std::vector<Ref<Behaviour>> Listeners(Collider& self) {
        std::vector<Ref<Behaviour>> out;
        auto add = [&](Object& o) {
            for (auto& c : o.Components())
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
        };
        add(self.GetObject());
        if (Rigidbody* body = self.AttachedRigidbody().Get(); body && &body->GetObject() != &self.GetObject())
            add(body->GetObject());
        return out;
    }

    static Collision MakeCollision(Collider& other, Vector3 relativeVelocity,
                                   const std::vector<Vector3>& contacts) {
        Collision c;
        c.collider = Ref<Collider>(&other);
        c.rigidbody = other.AttachedRigidbody();
        c.object = c.rigidbody ? Ref<Object>(&c.rigidbody->GetObject()) : Ref<Object>(&other.GetObject());
        c.relativeVelocity = relativeVelocity;
        c.contacts = contacts;
        return c;
    }

    static void Send(const Event& ev, Collider& self, Collider& other, Vector3 relativeVelocity) {
        static constexpr std::string_view names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit",
                                                     "OnCollisionEnter", "OnCollisionExit"};
        const std::string_view name = names[static_cast<int>(ev.kind)];
        Ref<Collider> otherRef(&other);
        for (auto& ref : Listeners(self)) {
            Behaviour* b = ref.Get();
            if (!b || !b->IsActiveAndEnabled() || !otherRef) continue;
            Guard(b, name, [&] {
                switch (ev.kind) {
                    case EventKind::TriggerEnter:
                        b->OnTriggerEnter(other);
                        break;
                    case EventKind::TriggerStay:
                        b->OnTriggerStay(other);
                        break;
                    case EventKind::TriggerExit:
                        b->OnTriggerExit(other);
                        break;
                    case EventKind::CollisionEnter: {
                        Collision c = MakeCollision(other, relativeVelocity, ev.contacts);
                        b->OnCollisionEnter(c);
                        break;
                    }
                    case EventKind::CollisionExit: {
                        Collision c = MakeCollision(other, relativeVelocity, ev.contacts);
                        b->OnCollisionExit(c);
                        break;
                    }
                }
            });
        }
    }

    void Dispatch(const std::vector<Event>& events) {
        for (const Event& ev : events) {
            if (Collider* a = ev.a.Get(); a && ev.b) Send(ev, *a, *ev.b.Get(), ev.relativeVelocity);
            if (Collider* b = ev.b.Get(); b && ev.a) Send(ev, *b, *ev.a.Get(), -ev.relativeVelocity);
        }
    }

    // --- queries -------------------------------------------------------------------------

    // How far a ray can usefully go: past the far side of everything in the world.
    float ClipLength(Vector3 origin, float maxDistance) {
        btVector3 mn, mx;
        queryBroadphase.getBroadphaseAabb(mn, mx);
        Vector3 lo = FromBt(mn), hi = FromBt(mx);
        Vector3 far{std::max(std::abs(origin.x - lo.x), std::abs(origin.x - hi.x)),
                    std::max(std::abs(origin.y - lo.y), std::abs(origin.y - hi.y)),
                    std::max(std::abs(origin.z - lo.z), std::abs(origin.z - hi.z))};
        float reach = std::min(far.Magnitude() + 1.0f, 1e6f);
        return std::min(maxDistance, reach);
    }

    std::set<ColliderEntry*> Overlaps(btCollisionShape& shape, const btTransform& pose,
                                      std::function<bool(const ColliderEntry*)> accept) {
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(pose);
        OverlapCollector cb;
        cb.self = &probe;
        cb.accept = std::move(accept);
        query.contactTest(&probe, cb);
        return std::move(cb.found);
    }

    static std::vector<Ref<Collider>> InCreationOrder(const std::set<ColliderEntry*>& found) {
        std::vector<ColliderEntry*> list(found.begin(), found.end());
        std::sort(list.begin(), list.end(), [](auto* x, auto* y) { return x->seq < y->seq; });
        std::vector<Ref<Collider>> out;
        out.reserve(list.size());
        for (auto* e : list) out.emplace_back(e->collider);
        return out;
    }
};

// --- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
    impl_->dynamics.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : impl_->colliders) {
        impl_->DetachCollider(*e);
        e->collider->world_ = nullptr;
        e->collider->entry_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        if (b->rb) impl_->RemoveBodyFromWorld(*b);
        b->body->world_ = nullptr;
        b->body->entry_ = nullptr;
    }
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    impl_->dynamics.setGravity(ToBt(g));
    for (auto& b : impl_->bodies) {
        impl_->ApplyGravity(*b);
        if (b->rb && !b->kinematic) b->rb->activate(true);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.entry_) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &collider;
    e->seq = collider.CreationSeq();
    e->isController = dynamic_cast<CharacterController*>(&collider) != nullptr;
    e->isTrigger = collider.isTrigger && !e->isController;
    collider.world_ = this;
    collider.entry_ = e.get();
    impl_->colliders.push_back(std::move(e));
    impl_->topologyDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderEntry* e = collider.entry_;
    if (!e) return;
    impl_->DetachCollider(*e);
    collider.entry_ = nullptr;
    collider.world_ = nullptr;
    std::erase_if(impl_->colliders, [&](auto& p) { return p.get() == e; });
    impl_->topologyDirty = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.entry_) return;
    auto b = std::make_unique<BodyEntry>();
    b->body = &body;
    body.world_ = this;
    body.entry_ = b.get();
    // Made now, at the pose it is enabled in, so that a kinematic body's first move has a start.
    impl_->CreateBody(*b);
    impl_->bodies.push_back(std::move(b));
    impl_->topologyDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodyEntry* b = body.entry_;
    if (!b) return;
    if (b->rb) {
        body.velocity_ = b->kinematic ? Vector3{} : FromBt(b->rb->getLinearVelocity());
        body.angularVelocity_ = b->kinematic ? Vector3{} : FromBt(b->rb->getAngularVelocity());
        impl_->RemoveBodyFromWorld(*b);
    }
    for (auto& e : impl_->colliders)
        if (e->owner == b) e->owner = nullptr;
    body.pendingForce_ = body.pendingAcceleration_ = body.pendingTorque_ =
        body.pendingAngularAcceleration_ = {};
    body.entry_ = nullptr;
    body.world_ = nullptr;
    std::erase_if(impl_->bodies, [&](auto& p) { return p.get() == b; });
    impl_->topologyDirty = true;
}

void PhysicsWorld::OnComponentDestroyed(Component& component) {
    if (auto* c = dynamic_cast<Collider*>(&component)) {
        Remove(*c);
        const uint64_t seq = c->CreationSeq();
        std::erase_if(impl_->pairs, [&](auto& p) { return p.first.a == seq || p.first.b == seq; });
    } else if (auto* b = dynamic_cast<Rigidbody*>(&component)) {
        Remove(*b);
    }
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

void PhysicsWorld::PhysicsStep(float fixedDt) {
    Impl& w = *impl_;
    w.ApplyPendingMoves();
    w.Sync();
    w.ApplyPendingForces(fixedDt);
    // One substep of exactly the fixed step keeps runs repeatable.
    w.dynamics.stepSimulation(fixedDt, 0, fixedDt);
    w.WriteBack();
    w.Sync();
    w.Dispatch(w.JudgeContacts());
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                           bool hitTriggers, RaycastHit* hit) {
    Impl& w = *impl_;
    Vector3 dir = direction.Normalized();
    if (dir == Vector3{} || !(maxDistance > 0)) return false;
    w.Sync();
    float length = w.ClipLength(origin, maxDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector cb;
    cb.accept = [&](const ColliderEntry* e) { return Accepts(e, mask, hitTriggers); };
    w.query.rayTest(from, to, cb);
    if (cb.hits.empty() || !cb.hits[0].entry) return false;
    if (hit) {
        float d = cb.hits[0].fraction * length;
        *hit = MakeHit(*cb.hits[0].entry, origin + dir * d, cb.hits[0].normal, d);
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 LayerMask mask, bool hitTriggers) {
    Impl& w = *impl_;
    std::vector<RaycastHit> out;
    Vector3 dir = direction.Normalized();
    if (dir == Vector3{} || !(maxDistance > 0)) return out;
    w.Sync();
    float length = w.ClipLength(origin, maxDistance);
    RayCollector cb;
    cb.all = true;
    cb.accept = [&](const ColliderEntry* e) { return Accepts(e, mask, hitTriggers); };
    w.query.rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](auto& x, auto& y) { return x.fraction < y.fraction; });
    for (auto& h : cb.hits) {
        if (!h.entry) continue;
        float d = h.fraction * length;
        out.push_back(MakeHit(*h.entry, origin + dir * d, h.normal, d));
    }
    return out;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              LayerMask mask, bool hitTriggers, RaycastHit* hit) {
    Impl& w = *impl_;
    Vector3 dir = direction.Normalized();
    if (dir == Vector3{} || !(maxDistance > 0) || !(radius > 0)) return false;
    w.Sync();
    float length = w.ClipLength(origin, maxDistance);
    btSphereShape sphere(radius);
    auto accept = [&](const ColliderEntry* e) { return Accepts(e, mask, hitTriggers); };
    std::set<ColliderEntry*> atStart =
        w.Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), accept);
    SweepCollector cb;
    cb.direction = ToBt(dir);
    cb.accept = [&](const ColliderEntry* e) {
        return accept(e) && !atStart.count(const_cast<ColliderEntry*>(e));
    };
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    w.query.convexSweepTest(&sphere, from, to, cb);
    if (!cb.entry) return false;
    if (hit) *hit = MakeHit(*cb.entry, cb.point, cb.normal, cb.m_closestHitFraction * length);
    return true;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                       bool hitTriggers) {
    if (!(radius > 0)) return {};
    impl_->Sync();
    btSphereShape sphere(radius);
    auto found = impl_->Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)),
                                 [&](const ColliderEntry* e) { return Accepts(e, mask, hitTriggers); });
    return Impl::InCreationOrder(found);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                                    LayerMask mask, bool hitTriggers) {
    impl_->Sync();
    ColliderGeometry g;
    g.kind = ShapeKind::Box;
    g.halfExtents = {std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)};
    std::shared_ptr<btCollisionShape> box = MakeShape(g);
    auto found = impl_->Overlaps(*box, btTransform(ToBt(rotation.Normalized()), ToBt(center)),
                                 [&](const ColliderEntry* e) { return Accepts(e, mask, hitTriggers); });
    return Impl::InCreationOrder(found);
}

bool PhysicsWorld::SweepCapsule(const Collider& self, Vector3 center, float radius, float halfSegment,
                                Vector3 direction, float distance, CapsuleHit& hit) {
    Vector3 dir = direction.Normalized();
    if (dir == Vector3{} || !(distance > 0)) return false;
    btCapsuleShape capsule(std::max(radius, kMinSize), 2.0f * halfSegment);
    SweepCollector cb;
    cb.direction = ToBt(dir);
    cb.accept = [&](const ColliderEntry* e) { return !e->isTrigger && !OwnPart(self, e); };
    btTransform from(btQuaternion::getIdentity(), ToBt(center));
    btTransform to(btQuaternion::getIdentity(), ToBt(center + dir * distance));
    impl_->query.convexSweepTest(&capsule, from, to, cb);
    if (!cb.entry) return false;
    hit.distance = cb.m_closestHitFraction * distance;
    hit.point = cb.point;
    hit.normal = cb.normal;
    hit.collider = cb.entry->collider;
    return true;
}

bool PhysicsWorld::RaycastSolid(const Collider& self, Vector3 origin, Vector3 direction, float distance,
                                CapsuleHit& hit) {
    Vector3 dir = direction.Normalized();
    if (dir == Vector3{} || !(distance > 0)) return false;
    RayCollector cb;
    cb.accept = [&](const ColliderEntry* e) { return !e->isTrigger && !OwnPart(self, e); };
    impl_->query.rayTest(ToBt(origin), ToBt(origin + dir * distance), cb);
    if (cb.hits.empty() || !cb.hits[0].entry) return false;
    hit.distance = cb.hits[0].fraction * distance;
    hit.point = origin + dir * hit.distance;
    hit.normal = cb.hits[0].normal;
    hit.collider = cb.hits[0].entry->collider;
    return true;
}

Vector3 PhysicsWorld::Depenetrate(const Collider& self, Vector3 center, float radius, float halfSegment) {
    btCapsuleShape capsule(std::max(radius, kMinSize), 2.0f * halfSegment);
    for (int round = 0; round < 4; ++round) {
        btCollisionObject probe;
        probe.setCollisionShape(&capsule);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        struct Collector : btCollisionWorld::ContactResultCallback {
            const Collider* self;
            const btCollisionObject* probe;
            struct Push {
                const btCollisionObject* other;
                float depth;
                Vector3 normal;
            };
            std::vector<Push> deepest;  // in the order found, so that the sum is repeatable
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                return e && !e->isTrigger && !OwnPart(*self, e);
            }
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                     const btCollisionObjectWrapper* w1, int, int) override {
                float depth = -cp.getDistance();
                if (depth <= 1e-4f) return 0;
                const btCollisionObject* other =
                    w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
                auto it =
                    std::find_if(deepest.begin(), deepest.end(), [&](auto& p) { return p.other == other; });
                if (it == deepest.end())
                    deepest.push_back({other, depth, NormalTowards(cp, w0, probe)});
                else if (depth > it->depth)
                    *it = {other, depth, NormalTowards(cp, w0, probe)};
                return 0;
            }
        } cb;
        cb.self = &self;
        cb.probe = &probe;
        impl_->query.contactTest(&probe, cb);
        if (cb.deepest.empty()) break;
        Vector3 push;
        for (auto& p : cb.deepest) push += p.normal * p.depth;
        center += push;
    }
    return center;
}

}  // namespace engine
