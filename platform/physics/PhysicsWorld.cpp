#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/EngineError.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/TransformChanges.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Folds one value into a running hash. The result depends on the order of the calls, and unsigned
// overflow simply wraps.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Identifies a transform chain's pose: any pose or parent change along it changes the value.
uint64_t Signature(const Transform& t, const Transform* stop) {
    // The walk ends before `stop`, or at the root when it is null. With the body's transform as
    // `stop`, moving the body leaves the value alone, so a part shifted within its body can be
    // told from one carried along.
    uint64_t pose = 1469598103934665603ull;
    for (const Transform* c = &t; c && c != stop; c = c->Parent())
        pose = Mix(Mix(pose, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(c))), c->Version());
    return pose;
}

// Compares exactly, so the smallest edit counts. The centre is not part of it, and callers compare
// that separately.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.size == b.size && a.radius == b.radius && a.height == b.height &&
           a.axis == b.axis;
}

// Leaves out position and rotation on purpose. A collider that only moved keeps its Bullet shape,
// while one that was scaled has new dimensions and goes through Rebuild.
bool SameDims(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.axis == b.axis;
}

}  // namespace

namespace physics_detail {

// Builds the Bullet shape for world-space dimensions, raising tiny or zero sizes to kMinSize. The
// pose is not included; callers set it on the object that uses the shape.
std::shared_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g) {
    switch (g.kind) {
        case ShapeKind::Box: {
            Vector3 h = Vector3::Max(g.halfExtents, {kMinSize, kMinSize, kMinSize});
            // For half extents of 1, 1 and 0.05 the margin set below is 0.01 rather than 0.04. A
            // cube with half extents of 0.5 gets the full 0.04.
            auto* box = new btBoxShape(ToBt(h));
            // Bullet rounds box edges by the margin; keep it well inside thin boxes.
            box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
            return std::shared_ptr<btCollisionShape>(box);
        }
        case ShapeKind::Sphere:
            return std::shared_ptr<btCollisionShape>(new btSphereShape(std::max(g.radius, kMinSize)));
        case ShapeKind::Capsule: {
            // Bullet wants the distance between the cap centres, which is twice halfSegment and
            // does not include the radius.
            float r = std::max(g.radius, kMinSize), h = 2.0f * g.halfSegment;
            if (g.axis == 0) return std::shared_ptr<btCollisionShape>(new btCapsuleShapeX(r, h));
            if (g.axis == 2) return std::shared_ptr<btCollisionShape>(new btCapsuleShapeZ(r, h));
            return std::shared_ptr<btCollisionShape>(new btCapsuleShape(r, h));
        }
    }
    return nullptr;
}

}  // namespace physics_detail

// Wakes sleeping dynamic bodies whose bounds come within 0.1 of the object's. Bullet does not
// simulate a sleeping body, so without this a crate would hang in the air once the floor under it
// is taken away. It uses the object's current pose, so a move needs one call before and one after.
void PhysicsWorld::Impl::WakeBodiesNear(const btCollisionObject& o) {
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

// Takes the object out of the dynamics world but keeps it for AddSolid to use again. The wake
// still reads its shape, which must therefore outlive this call.
void PhysicsWorld::Impl::RemoveSolid(ColliderEntry& e) {
    if (!e.solidInWorld) return;
    dynamics.removeCollisionObject(e.solid.get());
    e.solidInWorld = false;
    WakeBodiesNear(*e.solid);
}

// Puts a collider that stands alone into the dynamics world. It does nothing before the first
// Rebuild, as there is no shape yet.
void PhysicsWorld::Impl::AddSolid(ColliderEntry& e) {
    if (e.solidInWorld || !e.built) return;
    if (!e.solid) {
        e.solid = std::make_unique<btCollisionObject>();
        e.solid->setUserPointer(&e);
        e.solid->setUserIndex(kColliderTag);
    }
    e.solid->setCollisionShape(e.shape.get());
    e.solid->setWorldTransform(PoseOf(e.geometry));
    // The mask leaves out the static and kinematic groups, so Bullet makes no pairs between a
    // controller and the level. It still meets dynamic bodies, and is never put to sleep.
    if (e.isController) {
        e.solid->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        e.solid->setActivationState(DISABLE_DEACTIVATION);
        dynamics.addCollisionObject(e.solid.get(), btBroadphaseProxy::KinematicFilter,
                                    btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter |
                                                                    btBroadphaseProxy::KinematicFilter));
        SteppedWorld::MarkFixed(*e.solid);
    } else {
        e.solid->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Asleep, as Bullet keeps its own static bodies: the step then leaves its bounds alone
        // (a move refreshes them) and skips its pairs with resting bodies.
        e.solid->forceActivationState(ISLAND_SLEEPING);
        dynamics.addCollisionObject(e.solid.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        SteppedWorld::MarkFixed(*e.solid);
    }
    e.solidInWorld = true;
    WakeBodiesNear(*e.solid);
}

void PhysicsWorld::Impl::DetachCollider(ColliderEntry& e) {
    if (e.query && e.built) query.removeCollisionObject(e.query.get());
    RemoveSolid(e);
    if (e.owner) {
        e.owner->compoundDirty = true;
        // The slot is nulled, not erased. `members` follows the child order of the compound, which
        // stays in use until RebuildCompound replaces it.
        std::replace(e.owner->members.begin(), e.owner->members.end(), &e,
                     static_cast<ColliderEntry*>(nullptr));
        std::erase(e.owner->newMembers, &e);
    }
    SetOwner(e, nullptr);
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyEntry& b) {
    if (!b.inWorld) return;
    dynamics.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

// The collision group is fixed at the moment of adding, so a change of `kinematic` needs a removal
// and a new add.
void PhysicsWorld::Impl::AddBodyToWorld(BodyEntry& b) {
    if (b.inWorld) return;
    if (b.kinematic)
        dynamics.addRigidBody(b.rb.get(), btBroadphaseProxy::KinematicFilter,
                              btBroadphaseProxy::AllFilter ^
                                  (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
    else
        dynamics.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    // Bullet may hand a body the world's gravity when it is added, so the body's own setting is
    // applied afterwards.
    ApplyGravity(b);
}

// Sets both the flag and the vector. The flag stops Bullet from handing out world gravity again,
// and the vector clears what the body already holds.
void PhysicsWorld::Impl::ApplyGravity(BodyEntry& b) {
    if (!b.rb) return;
    if (b.gravity && !b.kinematic) {
        b.rb->setFlags(b.rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.rb->setGravity(ToBt(owner.gravity_));
    } else {
        b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.rb->setGravity(btVector3(0, 0, 0));
    }
}

// The flag keeps an entry in the queue at most once. Sync walks the queue while calling
// UpdateCollider, so nothing reached from there may add to it; the same goes for MarkRegroup and
// Regroup.
void PhysicsWorld::Impl::MarkDirty(ColliderEntry& e) {
    if (e.dirty) return;
    e.dirty = true;
    dirty.push_back(&e);
}

void PhysicsWorld::Impl::MarkRegroup(ColliderEntry& e) {
    if (e.regroup) return;
    e.regroup = true;
    regroup.push_back(&e);
}

// A moved object carries its children, so the walk goes on below objects that have no physics
// parts. The count only saves looking through their components.
void PhysicsWorld::Impl::MarkMoved(Object& o, bool reparented) {
    if (o.physicsParts_ > 0) MarkMovedParts(o, reparented);
    for (auto& child : o.Children()) MarkMoved(*child, reparented);
}

void PhysicsWorld::Impl::MarkMovedParts(Object& o, bool reparented) {
    for (auto& c : o.Components()) {
        if (auto* collider = ComponentAs<Collider>(c.get())) {
            if (ColliderEntry* e = collider->entry_; e && collider->world_ == &owner) {
                // A new parent can also mean a different body, so reparenting queues the ownership
                // check as well. Bodies need only a flag, because Sync visits each of them anyway.
                MarkDirty(*e);
                if (reparented) MarkRegroup(*e);
            }
        } else if (auto* body = ComponentAs<Rigidbody>(c.get())) {
            if (body->entry_ && body->world_ == &owner) body->entry_->poseDirty = true;
        }
    }
}

// Covers the object itself and everything below it, for when a body or controller appears or goes
// away.
void PhysicsWorld::Impl::MarkRegroupBelow(Object& o) {
    for (auto& c : o.Components())
        if (auto* collider = ComponentAs<Collider>(c.get()))
            if (ColliderEntry* e = collider->entry_; e && collider->world_ == &owner) MarkRegroup(*e);
    for (auto& child : o.Children()) MarkRegroupBelow(*child);
}

// Changes the owner pointer and the `owned` lists together, and marks both bodies to recount their
// parts.
void PhysicsWorld::Impl::SetOwner(ColliderEntry& e, BodyEntry* body) {
    if (e.owner == body) return;
    if (e.owner) {
        std::erase(e.owner->owned, &e);
        e.owner->membersDirty = true;
    }
    e.owner = body;
    if (body) {
        body->owned.push_back(&e);
        body->membersDirty = true;
    }
}

// Works out afresh which body a collider moves with, which lists it belongs in and whether it
// needs a static solid of its own. Safe to repeat: a second call with nothing changed alters
// nothing.
void PhysicsWorld::Impl::Regroup(ColliderEntry& e) {
    Rigidbody* rb = e.collider->AttachedRigidbody().Get();
    // A body that is not registered has no entry and counts as none, so its colliders stand alone.
    BodyEntry* body = rb ? rb->entry_ : nullptr;
    const bool inCompound = body && !e.isTrigger && !e.isController;
    if (e.owner && (e.owner != body || e.inCompound != inCompound)) e.owner->membersDirty = true;
    SetOwner(e, body);
    if (body && e.inCompound != inCompound) body->membersDirty = true;
    e.inCompound = inCompound;
    Ref<CharacterController> cc = e.collider->GetObject().GetComponent<CharacterController>();
    e.bodyOrController = body || e.isController || (cc && cc->entry_);
    if (e.isTrigger && !e.listedAsTrigger) {
        triggers.push_back(&e);
        e.listedAsTrigger = true;
    } else if (!e.isTrigger && e.listedAsTrigger) {
        std::erase(triggers, &e);
        e.listedAsTrigger = false;
    }
    if (e.bodyOrController && !e.listedAsMover) {
        movers.push_back(&e);
        e.listedAsMover = true;
    } else if (!e.bodyOrController && e.listedAsMover) {
        std::erase(movers, &e);
        e.listedAsMover = false;
    }
    // Parts of a compound are already in the dynamics world through their body, and triggers do
    // not block anything there. A collider that is not built yet gets its solid later, when Sync
    // calls Regroup again after the first build.
    bool standsAlone = !e.inCompound && !e.isTrigger;
    if (standsAlone && e.built)
        AddSolid(e);
    else if (!standsAlone)
        RemoveSolid(e);
}

// A field write does not say which collider it touched, so all of them are compared. Shape edits
// are only queued, as UpdateCollider stores the new values; the trigger flag is stored here, since
// nothing later rereads it.
void PhysicsWorld::Impl::RereadFields() {
    for (auto& ep : colliders) {
        ColliderEntry& e = *ep;
        if (!e.collider) continue;
        const Collider& c = *e.collider;
        if (!SameShape(c.LocalShape(), e.localShape) || !(c.center.Get() == e.localCenter)) MarkDirty(e);
        const bool trigger = c.isTrigger && !e.isController;
        if (trigger != e.isTrigger) {
            e.isTrigger = trigger;
            MarkRegroup(e);
        }
    }
}

// Frees the records of removed colliders. The queues and lists hold raw pointers, so they are
// purged before `colliders` destroys the records.
void PhysicsWorld::Impl::Compact() {
    if (removedColliders == 0) return;
    auto removed = [](const ColliderEntry* e) { return !e->collider; };
    std::erase_if(dirty, removed);
    std::erase_if(regroup, removed);
    std::erase_if(triggers, removed);
    std::erase_if(movers, removed);
    std::erase_if(colliders, [](auto& e) { return !e->collider; });
    removedColliders = 0;
}

void PhysicsWorld::Impl::Rebuild(ColliderEntry& e, const ColliderGeometry& g) {
    // Holds the former shape until the end. The query and solid objects still point at it while
    // they are taken out, and RemoveSolid reads its bounds to wake bodies.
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
    query.addCollisionObject(e.query.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ++queryInserts;
    bool wasSolid = e.solidInWorld;
    RemoveSolid(e);
    e.built = true;
    // Only restores a solid that was there before. For a first build, Sync decides through
    // Regroup.
    if (wasSolid) AddSolid(e);
    if (e.owner) e.owner->compoundDirty = true;
}

// Brings one collider up to date by the cheapest way that will do: nothing if fields and pose are
// unchanged, a new pose if the dimensions are the same, or a full Rebuild.
void PhysicsWorld::Impl::UpdateCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    ColliderShape shape = c.LocalShape();
    bool fieldsChanged = !SameShape(shape, e.localShape) || !(c.center.Get() == e.localCenter);
    const uint64_t poseSig = Signature(c.GetTransform(), nullptr);
    if (e.built && !fieldsChanged && poseSig == e.poseSig) return;
    e.localShape = shape;
    e.localCenter = c.center;
    e.poseSig = poseSig;
    ColliderGeometry g = c.Geometry();
    if (!e.built || !SameDims(g, e.geometry)) {
        Rebuild(e, g);
    } else {
        e.geometry = g;
        e.query->setWorldTransform(PoseOf(g));
        query.updateSingleAabb(e.query.get());
        if (e.solidInWorld) {
            // Wakes bodies around the old place, which may lose their support, and after the move
            // those around the new one.
            WakeBodiesNear(*e.solid);
            e.solid->setWorldTransform(PoseOf(g));
            dynamics.updateSingleAabb(e.solid.get());
            WakeBodiesNear(*e.solid);
        }
    }
    if (e.inCompound && e.owner) {
        // When a body moves with its child collider, the child's world signature changes but this
        // one does not, so the compound is kept. Moving the child within the body changes it, and
        // the compound is rebuilt.
        uint64_t rel = Signature(c.GetTransform(), &e.owner->body->GetTransform());
        if (rel != e.relSig || fieldsChanged) e.owner->compoundDirty = true;
    }
}

void PhysicsWorld::Impl::ApplySettings(BodyEntry& b) {
    Rigidbody& r = *b.body;
    // Must be worked out before the cached values are overwritten below.
    bool readd = b.kinematic != r.isKinematic || b.mass != r.mass;
    b.mass = r.mass;
    b.kinematic = r.isKinematic;
    b.gravity = r.useGravity;
    b.drag = r.drag;
    b.angularDrag = r.angularDrag;
    b.freeze = r.freezeRotation;
    if (readd) RemoveBodyFromWorld(b);
    ApplyMass(b);
    // Bullet keeps (1 - damping)^dt of the velocity, so this form gives a decay of exp(-drag *
    // dt). A drag of 1 becomes a damping of 0.632, which leaves 0.368 of the speed after one
    // second. Negative drag counts as zero.
    b.rb->setDamping(1.0f - std::exp(-std::max(0.0f, b.drag)),
                     1.0f - std::exp(-std::max(0.0f, b.angularDrag)));
    b.rb->setAngularFactor(b.freeze ? 0.0f : 1.0f);
    // A zero angular factor blocks new spin but does not remove spin the body already has.
    if (b.freeze) b.rb->setAngularVelocity(btVector3(0, 0, 0));
    ApplyGravity(b);
    if (readd) AddBodyToWorld(b);
}

void PhysicsWorld::Impl::ApplyMass(BodyEntry& b) {
    btRigidBody& rb = *b.rb;
    if (b.kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Has to follow setMassProps: a mass of zero makes Bullet set the static flag, which is
        // cleared again here.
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
        rb.setCollisionFlags(rb.getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        rb.setMassProps(mass, inertia);
        // Bullet's ordinary state changes do not override DISABLE_DEACTIVATION, so a body that was
        // kinematic would never sleep again without forcing it.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    rb.updateInertiaTensor();
}

// Leaves scale out, as Bullet poses have none; it goes into the shapes. The transform's origin
// serves as the centre of mass, wherever the parts lie.
btTransform PhysicsWorld::Impl::BodyPose(const BodyEntry& b) const {
    const Transform& t = b.body->GetTransform();
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}

// Replaces the body's shape with one made from `newMembers`. The members must already be built,
// which holds because Sync updates colliders before bodies.
void PhysicsWorld::Impl::RebuildCompound(BodyEntry& b) {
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
            // The compound stores raw child pointers. This shared copy keeps a child's shape alive
            // even after its collider has moved on to another.
            b.childShapes.push_back(m->shape);
            m->relSig = Signature(m->collider->GetTransform(), &frame);
        }
        b.shape = holder;
    }
    // The body leaves the world and joins again, so that Bullet works out its bounds and pairs
    // from the new shape. ApplyMass comes in between because inertia depends on that shape.
    RemoveBodyFromWorld(b);
    b.rb->setCollisionShape(b.shape.get());
    ApplyMass(b);
    AddBodyToWorld(b);
    b.compoundDirty = false;
}

void PhysicsWorld::Impl::CreateBody(BodyEntry& b) {
    Rigidbody& r = *b.body;
    b.shape = std::make_shared<btEmptyShape>();
    // Bullet treats a mass of zero as static, hence the lower limit.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(r.mass, 1e-4f), nullptr, b.shape.get());
    info.m_startWorldTransform = BodyPose(b);
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserPointer(&b);
    b.rb->setUserIndex(kBodyTag);
    // With these two copied first, ApplySettings sees no change in them and does not add the body
    // to the world. That is left to the first RebuildCompound, when the real shape is known.
    b.mass = r.mass;
    b.kinematic = r.isKinematic;
    b.poseSig = Signature(r.GetTransform(), nullptr);
    ApplySettings(b);
    if (!b.kinematic) {
        b.rb->setLinearVelocity(ToBt(r.velocity_));
        b.rb->setAngularVelocity(ToBt(b.freeze ? Vector3{} : r.angularVelocity_));
    }
    b.compoundDirty = true;
}

void PhysicsWorld::Impl::UpdateBody(BodyEntry& b) {
    Rigidbody& r = *b.body;
    if (!b.rb) CreateBody(b);
    if (b.mass != r.mass || b.kinematic != r.isKinematic || b.gravity != r.useGravity || b.drag != r.drag ||
        b.angularDrag != r.angularDrag || b.freeze != r.freezeRotation)
        ApplySettings(b);
    const Transform& t = r.GetTransform();
    // The chain is hashed only if a transform on it was written; otherwise the stored value
    // stands.
    uint64_t sig = b.poseDirty ? Signature(t, nullptr) : b.poseSig;
    b.poseDirty = false;
    if (sig != b.poseSig) {
        b.poseSig = sig;
        // The parts' sizes and offsets in the compound include the body's scale, so a new scale
        // needs a new compound.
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

// The order matters. Removed records go first, so that no queue leads to one. Ownership is settled
// before geometry, because UpdateCollider flags the owner's compound, and bodies come last since
// they combine finished parts. With nothing queued, this costs little more than a pass over the
// bodies.
void PhysicsWorld::Impl::Sync() {
    Compact();
    if (ShapeFieldWrites::count != seenFieldWrites) {
        seenFieldWrites = ShapeFieldWrites::count;
        RereadFields();
    }
    TransformChanges::Drain([this](Transform& t, bool reparented) { MarkMoved(t.GetObject(), reparented); });
    // In the order the colliders joined, as a full pass over them would go.
    auto byOrder = [](const ColliderEntry* x, const ColliderEntry* y) { return x->order < y->order; };
    if (!regroup.empty()) {
        std::sort(regroup.begin(), regroup.end(), byOrder);
        for (ColliderEntry* e : regroup) {
            e->regroup = false;
            Regroup(*e);
        }
        regroup.clear();
    }
    if (!dirty.empty()) {
        std::sort(dirty.begin(), dirty.end(), byOrder);
        for (ColliderEntry* e : dirty) {
            e->dirty = false;
            bool wasBuilt = e->built;
            UpdateCollider(*e);
            if (!wasBuilt && e->built) Regroup(*e);  // now it can stand in the dynamics world
        }
        dirty.clear();
    }
    for (auto& b : bodies) {
        if (b->membersDirty) {
            b->membersDirty = false;
            b->newMembers.clear();
            for (ColliderEntry* e : b->owned)
                if (e->inCompound) b->newMembers.push_back(e);
            std::sort(b->newMembers.begin(), b->newMembers.end(), byOrder);
            // The same parts in the same order need no rebuild. A slot nulled by DetachCollider
            // makes the lists differ.
            if (b->newMembers != b->members) b->compoundDirty = true;
        }
        UpdateBody(*b);
    }
    // Bullet rebalances a broadphase tree as the world steps; the query world never steps, and a
    // tree grown one insertion at a time makes every ray and sweep walk further. Rebalance it once
    // a good share of it is new (a scene load, a burst of activations).
    btDbvt& tree = queryBroadphase.m_sets[0];
    // With 100 leaves this takes 25 insertions. With 40 a quarter would be 10, but the minimum of
    // 16 applies.
    if (queryInserts >= 16 && queryInserts * 4 >= static_cast<size_t>(tree.m_leaves)) {
        tree.optimizeTopDown();
        queryInserts = 0;
    }
}

// Requested moves are written to the transforms, not to Bullet. The Sync that follows picks them
// up like any other move.
void PhysicsWorld::Impl::ApplyPendingMoves() {
    for (auto& b : bodies) {
        Rigidbody& r = *b->body;
        if (r.movePosition_) r.GetTransform().SetPosition(*r.movePosition_);
        if (r.moveRotation_) r.GetTransform().SetRotation(*r.moveRotation_);
        r.movePosition_.reset();
        r.moveRotation_.reset();
    }
}

void PhysicsWorld::Impl::ApplyPendingForces(float dt) {
    for (auto& b : bodies) {
        Rigidbody& r = *b->body;
        btRigidBody& rb = *b->rb;
        if (!b->kinematic) {
            // Acceleration becomes force through the mass: 5 on a mass of 2 adds 10. The lower
            // limit matches the one in ApplyMass.
            Vector3 force = r.pendingForce_ + r.pendingAcceleration_ * std::max(b->mass, 1e-4f);
            if (force.SqrMagnitude() > 0) {
                // Bullet does not integrate forces on a sleeping body, so it is woken first.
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
                    // Added straight to the velocity, so inertia plays no part.
                    rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(r.pendingAngularAcceleration_ * dt));
                }
            }
        }
        // Cleared for kinematic and frozen bodies too, or requests would pile up and all act at
        // once when the setting changes.
        r.pendingForce_ = r.pendingAcceleration_ = r.pendingTorque_ = r.pendingAngularAcceleration_ = {};
        b->preStepVelocity = FromBt(rb.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : bodies) {
        // Kinematic bodies follow their transforms, and sleeping ones have not moved.
        if (b->kinematic || !b->rb->isActive()) continue;
        Transform& t = b->body->GetTransform();
        const btTransform& pose = b->rb->getWorldTransform();
        if (b->freeze)
            t.SetPosition(FromBt(pose.getOrigin()));
        else
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()).Normalized());
        // Records the pose just written as known. Otherwise the next Sync would take it for a move
        // from outside, push it back into Bullet and wake the body each step, so it could never
        // come to rest.
        b->poseSig = Signature(t, nullptr);
    }
}

// --- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
    impl_->dynamics.setGravity(ToBt(gravity_));
}

// Components may outlive the world, so their pointers back to it are cleared. Colliders go first,
// because detaching one writes to its owner's record.
PhysicsWorld::~PhysicsWorld() {
    for (auto& e : impl_->colliders) {
        if (!e->collider) continue;
        impl_->DetachCollider(*e);
        e->collider->world_ = nullptr;
        e->collider->entry_ = nullptr;
        --e->collider->GetObject().physicsParts_;
    }
    for (auto& b : impl_->bodies) {
        if (b->rb) impl_->RemoveBodyFromWorld(*b);
        b->body->world_ = nullptr;
        b->body->entry_ = nullptr;
        --b->body->GetObject().physicsParts_;
    }
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    impl_->dynamics.setGravity(ToBt(g));
    // Each body holds its own gravity, and Bullet's world setting passes sleeping bodies by. They
    // are updated one by one and woken, so that resting bodies react to the change.
    for (auto& b : impl_->bodies) {
        impl_->ApplyGravity(*b);
        if (b->rb && !b->kinematic) b->rb->activate(true);
    }
}

// Only records and queues the collider; its shapes are made at the next Sync. Adding it twice has
// no effect.
void PhysicsWorld::Add(Collider& collider) {
    if (collider.entry_) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &collider;
    e->seq = collider.CreationSeq();
    e->isController = dynamic_cast<CharacterController*>(&collider) != nullptr;
    e->isTrigger = collider.isTrigger && !e->isController;
    // Given anew at each registration, so a collider that is removed and added again goes to the
    // end of the processing order.
    e->order = impl_->nextOrder++;
    collider.world_ = this;
    collider.entry_ = e.get();
    ++collider.GetObject().physicsParts_;
    impl_->MarkDirty(*e);
    impl_->MarkRegroup(*e);
    // A controller's siblings now count as moving ones for triggers.
    if (e->isController) impl_->MarkRegroupBelow(collider.GetObject());
    impl_->colliders.push_back(std::move(e));
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderEntry* e = collider.entry_;
    if (!e) return;
    impl_->DetachCollider(*e);
    collider.entry_ = nullptr;
    collider.world_ = nullptr;
    --collider.GetObject().physicsParts_;
    // The record lives on with a null collider, as queues may still point at it. The next Compact
    // frees it.
    e->collider = nullptr;
    ++impl_->removedColliders;
    if (e->isController) impl_->MarkRegroupBelow(collider.GetObject());
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.entry_) return;
    auto b = std::make_unique<BodyEntry>();
    b->body = &body;
    body.world_ = this;
    body.entry_ = b.get();
    ++body.GetObject().physicsParts_;
    // Made now, at the pose it is enabled in, so that a kinematic body's first move has a start.
    impl_->CreateBody(*b);
    impl_->bodies.push_back(std::move(b));
    impl_->MarkRegroupBelow(body.GetObject());
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodyEntry* b = body.entry_;
    if (!b) return;
    if (b->rb) {
        // Kept on the component so that CreateBody can restore the motion if the body is added
        // again.
        body.velocity_ = b->kinematic ? Vector3{} : FromBt(b->rb->getLinearVelocity());
        body.angularVelocity_ = b->kinematic ? Vector3{} : FromBt(b->rb->getAngularVelocity());
        impl_->RemoveBodyFromWorld(*b);
    }
    for (ColliderEntry* e : b->owned) {
        // Cleared directly, because SetOwner would erase from `owned` while this loop walks it.
        // The regroup then finds the colliders another body or lets them stand alone.
        e->owner = nullptr;
        impl_->MarkRegroup(*e);
    }
    body.pendingForce_ = body.pendingAcceleration_ = body.pendingTorque_ =
        body.pendingAngularAcceleration_ = {};
    body.entry_ = nullptr;
    body.world_ = nullptr;
    --body.GetObject().physicsParts_;
    // Destroys the record, so `b` must not be used after this.
    std::erase_if(impl_->bodies, [&](auto& p) { return p.get() == b; });
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

// Moves go in before the first Sync, which carries them to Bullet. Forces come after it, since
// they need the bodies' current mass and settings. The second Sync brings the query world up to
// the new poses before contacts are judged and dispatched.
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

}  // namespace engine
