// Casts and overlaps against the query world, and the capsule sweeps of character controllers.
#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/ScratchList.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Used only as a template argument that tells this scratch list apart from others, so it needs no
// definition.
struct OverlapScratch;

// Shared filter for the public casts and overlaps. It reads the entry's collider, so the entry
// must still hold one. PhysicsWorld::Remove keeps to that by taking the query object out of the
// query world before it clears the pointer.
bool Accepts(const ColliderEntry* e, LayerMask mask, bool hitTriggers) {
    if (!e) return false;
    if (e->isTrigger && !hitTriggers) return false;
    return mask.Contains(e->collider->GetObject().Layer());
}

// Gives the contact normal that pushes `self` out, whichever side of the pair Bullet put it on. If
// `self` is B, Bullet's normal points away from it and is negated.
Vector3 NormalTowards(const btManifoldPoint& cp, const btCollisionObjectWrapper* w0,
                      const btCollisionObject* self) {
    // m_normalWorldOnB points from B towards A.
    Vector3 n = FromBt(cp.m_normalWorldOnB);
    return w0->getCollisionObject() == self ? n : -n;
}

// Collects ray hits in one of two modes: the nearest only, or every one when `all` is set.
// `accept` must be set before the ray test, since needsCollision calls it for each candidate.
struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Hit {
        float fraction;
        Vector3 normal;
        ColliderEntry* entry;
    };
    std::function<bool(const ColliderEntry*)> accept;
    bool all = false;
    std::vector<Hit> hits;  // every hit, when `all`
    // A null entry after the test means that nothing was hit.
    Hit closest{0, {}, nullptr};  // otherwise: no heap for the common cast

    // Replaces Bullet's group and mask test entirely, so `accept` alone decides what the ray can
    // hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return e && accept(e);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hit h{r.m_hitFraction, FromBt(n).Normalized(), EntryOf(r.m_collisionObject)};
        // Leaving the fraction at its starting value keeps Bullet reporting farther hits.
        // Narrowing it here would lose those behind the first one found.
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        closest = h;
        // Bullet skips hits beyond this fraction, so each later report is nearer and may simply
        // overwrite `closest`.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
};

// Keeps the nearest surface that faces the sweep. `direction` must be of unit length, because the
// facing test compares its dot product with the normal against a fixed small threshold.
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
        // Normals given in the hit object's own frame are rotated into world space first, as the
        // facing test needs both vectors in one frame.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface we are already leaving (touching it from behind) does not stop the sweep.
        if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
        // On a tie the hit found first stays.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        entry = EntryOf(r.m_hitCollisionObject);
        // Despite the name of the field, Bullet gives a convex sweep's hit point in world space,
        // so it is not transformed.
        point = FromBt(r.m_hitPointLocal);
        normal = FromBt(n).Normalized();
        return r.m_hitFraction;
    }
};

// The hit's transform is the attached body's when there is one, and otherwise the collider's own.
// A hit on a child collider of a body therefore reports the body's transform, while `collider`
// still names the child.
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

}  // namespace

// Shortens a cast to what can matter, so that an infinite maxDistance still gives a finite end
// point. On each axis it takes the farther side of the world's bounds. With bounds from -10 to 10
// and the origin at 0, that is 10 per axis, a length of 17.3 and a reach of 18.3. The bounds come
// from the broadphase, so callers sync first.
float PhysicsWorld::Impl::ClipLength(Vector3 origin, float maxDistance) {
    btVector3 mn, mx;
    queryBroadphase.getBroadphaseAabb(mn, mx);
    Vector3 lo = FromBt(mn), hi = FromBt(mx);
    Vector3 far{std::max(std::abs(origin.x - lo.x), std::abs(origin.x - hi.x)),
                std::max(std::abs(origin.y - lo.y), std::abs(origin.y - hi.y)),
                std::max(std::abs(origin.z - lo.z), std::abs(origin.z - hi.z))};
    float reach = std::min(far.Magnitude() + 1.0f, 1e6f);
    return std::min(maxDistance, reach);
}

// Fills `found` with each accepted collider that touches the shape, once each and sorted by
// address. The probe is never added to the world. SphereCast's binary search relies on this
// address order.
void PhysicsWorld::Impl::Overlaps(btCollisionShape& shape, const btTransform& pose,
                                  std::function<bool(const ColliderEntry*)> accept, std::vector<ColliderEntry*>& found) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector cb;
    cb.self = &probe;
    cb.accept = std::move(accept);
    // The caller may pass a reused list, so results of an earlier test are dropped here.
    found.clear();
    cb.found = &found;
    query.contactTest(&probe, cb);
    // One collider can report several contact points. Sorting puts its duplicates side by side,
    // which std::unique needs.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

// Addresses differ from run to run, so results handed to callers are sorted by `seq` instead. This
// reorders `found` in place and ends its address order.
std::vector<Ref<Collider>> PhysicsWorld::Impl::InCreationOrder(std::vector<ColliderEntry*>& found) {
    std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->seq < y->seq; });
    std::vector<Ref<Collider>> out;
    out.reserve(found.size());
    for (auto* e : found) out.emplace_back(e->collider);
    return out;
}

// Returns the nearest accepted hit. `hit` may be null, and is left untouched on a miss.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                           bool hitTriggers, RaycastHit* hit) {
    Impl& w = *impl_;
    Vector3 dir = direction.Normalized();
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (dir == Vector3{} || !(maxDistance > 0)) return false;
    w.Sync();
    float length = w.ClipLength(origin, maxDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector cb;
    cb.accept = [&](const ColliderEntry* e) { return Accepts(e, mask, hitTriggers); };
    w.query.rayTest(from, to, cb);
    if (!cb.closest.entry) return false;
    if (hit) {
        // Bullet's fraction is of the clipped length, not of maxDistance: 0.5 on a ray clipped to
        // 18 is 9 units.
        float d = cb.closest.fraction * length;
        *hit = MakeHit(*cb.closest.entry, origin + dir * d, cb.closest.normal, d);
    }
    return true;
}

// Works as Raycast does, but returns all hits, nearest first. A bad direction or distance gives an
// empty list.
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
    // Bullet reports hits in tree order, not by distance. The stable sort keeps hits at equal
    // distance in the order reported.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](auto& x, auto& y) { return x.fraction < y.fraction; });
    for (auto& h : cb.hits) {
        if (!h.entry) continue;
        float d = h.fraction * length;
        out.push_back(MakeHit(*h.entry, origin + dir * d, h.normal, d));
    }
    return out;
}

// Sweeps a sphere and reports the first surface it runs into. It makes two passes: an overlap at
// the start to find what to ignore, then the sweep itself.
bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              LayerMask mask, bool hitTriggers, RaycastHit* hit) {
    Impl& w = *impl_;
    Vector3 dir = direction.Normalized();
    if (dir == Vector3{} || !(maxDistance > 0) || !(radius > 0)) return false;
    w.Sync();
    float length = w.ClipLength(origin, maxDistance);
    btSphereShape sphere(radius);
    auto accept = [&](const ColliderEntry* e) { return Accepts(e, mask, hitTriggers); };
    // What the sphere starts inside does not stop it: the ground check runs every frame, so the
    // list is a reused one.
    ScratchList<ColliderEntry*, OverlapScratch> atStart;
    w.Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), accept, *atStart);
    SweepCollector cb;
    cb.direction = ToBt(dir);
    cb.accept = [&](const ColliderEntry* e) {
        // Depends on Overlaps leaving the list sorted by address.
        return accept(e) && !std::binary_search(atStart->begin(), atStart->end(), e);
    };
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    w.query.convexSweepTest(&sphere, from, to, cb);
    if (!cb.entry) return false;
    // The distance is how far the sphere's centre travels, not how far away the contact point is.
    // A fraction of 0.25 over 8 units gives 2.
    if (hit) *hit = MakeHit(*cb.entry, cb.point, cb.normal, cb.m_closestHitFraction * length);
    return true;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                       bool hitTriggers) {
    if (!(radius > 0)) return {};
    impl_->Sync();
    btSphereShape sphere(radius);
    std::vector<ColliderEntry*> found;
    impl_->Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)),
                    [&](const ColliderEntry* e) { return Accepts(e, mask, hitTriggers); }, found);
    return Impl::InCreationOrder(found);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                                    LayerMask mask, bool hitTriggers) {
    impl_->Sync();
    ColliderGeometry g;
    g.kind = ShapeKind::Box;
    // Negative extents count as positive, and MakeShape raises zero ones to kMinSize, so a flat
    // box still finds what it touches.
    g.halfExtents = {std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)};
    std::shared_ptr<btCollisionShape> box = MakeShape(g);
    std::vector<ColliderEntry*> found;
    impl_->Overlaps(*box, btTransform(ToBt(rotation.Normalized()), ToBt(center)),
                    [&](const ColliderEntry* e) { return Accepts(e, mask, hitTriggers); }, found);
    return Impl::InCreationOrder(found);
}

// Sweeps an upright capsule against solid colliders, leaving out triggers and whatever OwnPart
// assigns to `self`. It does not sync, so it sees poses as of the last Sync.
bool PhysicsWorld::SweepCapsule(const Collider& self, Vector3 center, float radius, float halfSegment,
                                Vector3 direction, float distance, CapsuleHit& hit) {
    Vector3 dir = direction.Normalized();
    if (dir == Vector3{} || !(distance > 0)) return false;
    // Bullet's height runs between the centres of the two caps. A radius of 0.5 with a halfSegment
    // of 0.5 gives a height of 1 and a capsule 2 units tall.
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

// The ray counterpart of SweepCapsule, with the same filter and likewise no sync. The distance is
// used unclipped, so it should be finite.
bool PhysicsWorld::RaycastSolid(const Collider& self, Vector3 origin, Vector3 direction, float distance,
                                CapsuleHit& hit) {
    Vector3 dir = direction.Normalized();
    if (dir == Vector3{} || !(distance > 0)) return false;
    RayCollector cb;
    cb.accept = [&](const ColliderEntry* e) { return !e->isTrigger && !OwnPart(self, e); };
    impl_->query.rayTest(ToBt(origin), ToBt(origin + dir * distance), cb);
    if (!cb.closest.entry) return false;
    hit.distance = cb.closest.fraction * distance;
    hit.point = origin + dir * hit.distance;
    hit.normal = cb.closest.normal;
    hit.collider = cb.closest.entry->collider;
    return true;
}

// Returns a centre moved out of the solids the capsule overlaps; the collider itself is not moved.
// Each round adds up one push per overlapped object. A floor 0.02 deep and a wall 0.05 deep are
// thus both corrected in the same round.
Vector3 PhysicsWorld::Depenetrate(const Collider& self, Vector3 center, float radius, float halfSegment) {
    btCapsuleShape capsule(std::max(radius, kMinSize), 2.0f * halfSegment);
    // A push out of one object may lead into another, so the test is repeated from the new centre.
    // After four rounds some overlap can remain.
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
                // Bullet's distance is negative when shapes overlap. Depths up to this tolerance
                // count as touching, so a capsule resting on a floor ends the loop instead of
                // being nudged again.
                if (depth <= 1e-4f) return 0;
                const btCollisionObject* other =
                    w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
                // Only the deepest contact per object counts. Adding up four contacts with one
                // floor would push the capsule about four times too far.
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
