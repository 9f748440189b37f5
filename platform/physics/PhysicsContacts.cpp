// Trigger and collision contacts: which pairs touch after a step, and the enter, stay and exit
// calls sent to the behaviours on both sides.
#include <algorithm>
#include <string_view>

#include "platform/Component.h"
#include "platform/EngineError.h"
#include "platform/Object.h"
#include "platform/ScratchList.h"
#include "platform/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

// Velocity of a collider for contact reports: its body's, its controller's last Move, or zero for
// a collider with neither. `preStep` picks the body velocity saved before the solver changed it,
// which an enter needs to tell how hard the hit was; exits read the live one. It has no effect on
// a controller.
Vector3 PhysicsWorld::Impl::VelocityOf(const ColliderEntry& e, bool preStep) {
    if (e.owner) return preStep ? e.owner->preStepVelocity : FromBt(e.owner->rb->getLinearVelocity());
    if (e.isController) return static_cast<const CharacterController*>(e.collider)->Velocity();
    return {};
}

// True when both colliders belong to one body, or one is a controller and the other is its own
// part. The null check matters: two colliders without a body have equal owners too, yet are not a
// group.
bool PhysicsWorld::Impl::SameGroup(const ColliderEntry& a, const ColliderEntry& b) {
    if (a.owner && a.owner == b.owner) return true;
    if (a.isController && OwnPart(*a.collider, &b)) return true;
    if (b.isController && OwnPart(*b.collider, &a)) return true;
    return false;
}

// Orders the pair by creation number so it gets one key whichever side found it: 7 meeting 3 gives
// {3, 7, kind}. The caller's own pointers are swapped as well, so an Observation has to be filled
// after this call, or its sides would not match the key.
PairKey PhysicsWorld::Impl::KeyOf(ColliderEntry*& a, ColliderEntry*& b, PairKind kind) {
    if (b->seq < a->seq) std::swap(a, b);
    return {a->seq, b->seq, kind};
}

void PhysicsWorld::Impl::ObserveTriggers(std::map<PairKey, Observation>& seen) {
    ScratchList<ColliderEntry*, OverlapCollector> found;
    for (ColliderEntry* t : triggers) {
        if (!t->collider || !t->isTrigger || !t->built) continue;
        found->clear();
        OverlapCollector cb;
        cb.found = &*found;
        cb.self = t->query.get();
        cb.accept = [t](const ColliderEntry* x) {
            // At least one side must have a body or be a controller, so two standing colliders
            // never make a trigger pair.
            return x != t && (t->bodyOrController || x->bodyOrController) && !SameGroup(*t, *x);
        };
        if (t->bodyOrController) {
            query.contactTest(t->query.get(), cb);
        } else {
            // A standing trigger only ever meets what moves: test those few, not the world.
            const btBroadphaseProxy* tp = t->query->getBroadphaseHandle();
            for (ColliderEntry* x : movers) {
                if (!x->collider || !x->built || !cb.accept(x)) continue;
                const btBroadphaseProxy* xp = x->query->getBroadphaseHandle();
                // Cheap box test first; the exact shape test below runs only for movers whose
                // bounds overlap the trigger's.
                if (!TestAabbAgainstAabb2(tp->m_aabbMin, tp->m_aabbMax, xp->m_aabbMin, xp->m_aabbMax)) continue;
                query.contactPairTest(t->query.get(), x->query.get(), cb);
            }
        }
        // A collider met at several points comes once per point: the map keeps the first.
        for (ColliderEntry* x : *found) {
            ColliderEntry *a = t, *b = x;
            PairKey key = KeyOf(a, b, PairKind::Trigger);
            // Two triggers that find each other get here once from each side; the ordered key
            // makes both one entry.
            seen.try_emplace(key, Observation{a, b, {}, {}});
        }
    }
}

// Leads from a Bullet object back to a collider entry. A body may hold several colliders, and
// `index` names the member that was touched; an index out of range, such as -1, falls back to the
// first member. Objects with another tag and bodies without members give null.
ColliderEntry* PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int index) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderEntry*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyTag) return nullptr;
    auto* b = static_cast<BodyEntry*>(o->getUserPointer());
    if (b->members.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(b->members.size())) index = 0;
    return b->members[static_cast<size_t>(index)];
}

void PhysicsWorld::Impl::ObserveCollisions(std::map<PairKey, Observation>& seen) {
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        bool dynamic0 = o0->getUserIndex() == kBodyTag && !o0->isStaticOrKinematicObject();
        bool dynamic1 = o1->getUserIndex() == kBodyTag && !o1->isStaticOrKinematicObject();
        // At least one side has to be a dynamic body: a kinematic body resting on static ground
        // reports no collision.
        if (!dynamic0 && !dynamic1) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Bullet keeps points whose surfaces are still slightly apart. A gap of 0.004 counts
            // as touching, one of 0.01 does not; a negative distance means the shapes overlap.
            if (p.getDistance() > 0.005f) continue;
            ColliderEntry* a = Resolve(o0, p.m_index0);
            ColliderEntry* b = Resolve(o1, p.m_index1);
            if (!a || !b || a == b) continue;
            PairKey key = KeyOf(a, b, PairKind::Collision);
            auto [it, fresh] = seen.try_emplace(key, Observation{a, b, {}, {}});
            // Taken once, as b minus a in key order; further points of the same pair only add to
            // its contacts.
            if (fresh) it->second.relativeVelocity = VelocityOf(*b, true) - VelocityOf(*a, true);
            it->second.contacts.push_back(FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f));
        }
    }
}

// Compares what touches now with `pairs`, the contacts remembered from earlier calls. A pair in
// both stays, one only in `pairs` exits, one only in `seen` enters. Events are returned rather
// than sent, so no behaviour runs while the maps are being walked and changed.
std::vector<Event> PhysicsWorld::Impl::JudgeContacts() {
    std::map<PairKey, Observation> seen;
    ObserveTriggers(seen);
    ObserveCollisions(seen);
    std::vector<Event> events;
    for (auto it = pairs.begin(); it != pairs.end();) {
        Collider* a = it->second.a.Get();
        Collider* b = it->second.b.Get();
        // A destroyed side ends the pair without an exit event.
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
            // Only triggers have a stay event; a lasting collision goes on silently.
            if (trigger) events.push_back({EventKind::TriggerStay, it->second.a, it->second.b, {}, {}});
            // Taking known pairs out of `seen` leaves just the new ones for the enter loop below.
            seen.erase(s);
            ++it;
        } else {
            Vector3 rel;
            // Both entries are known to be non-null here, thanks to the check above.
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

// Gathers the behaviours on the collider's own object, then those on its body's object when that
// is a different one; without that test a collider beside its body would be told twice. The list
// holds Refs, so handlers may destroy components while Send walks it.
std::vector<Ref<Behaviour>> PhysicsWorld::Impl::Listeners(Collider& self) {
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

Collision PhysicsWorld::Impl::MakeCollision(Collider& other, Vector3 relativeVelocity,
                                            const std::vector<Vector3>& contacts) {
    Collision c;
    c.collider = Ref<Collider>(&other);
    c.rigidbody = other.AttachedRigidbody();
    // For a collider on a child object, this names the parent that carries the body.
    c.object = c.rigidbody ? Ref<Object>(&c.rigidbody->GetObject()) : Ref<Object>(&other.GetObject());
    c.relativeVelocity = relativeVelocity;
    c.contacts = contacts;
    return c;
}

void PhysicsWorld::Impl::Send(const Event& ev, Collider& self, Collider& other, Vector3 relativeVelocity) {
    // Indexed by the event's kind, so the order has to match EventKind.
    static constexpr std::string_view names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit",
                                                 "OnCollisionEnter", "OnCollisionExit"};
    const std::string_view name = names[static_cast<int>(ev.kind)];
    Ref<Collider> otherRef(&other);
    for (auto& ref : Listeners(self)) {
        Behaviour* b = ref.Get();
        // Checked anew for each listener, because an earlier handler may have destroyed or
        // disabled this one, or destroyed the other collider that `other` refers to.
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

// Tells both sides of each event, a first. The stored velocity is b minus a, so b gets it negated:
// with a at rest and b falling at (0, -5, 0), a is told (0, -5, 0) and b (0, 5, 0). The Refs are
// read again for the second side, since handlers of the first may have destroyed either collider.
void PhysicsWorld::Impl::Dispatch(const std::vector<Event>& events) {
    for (const Event& ev : events) {
        if (Collider* a = ev.a.Get(); a && ev.b) Send(ev, *a, *ev.b.Get(), ev.relativeVelocity);
        if (Collider* b = ev.b.Get(); b && ev.a) Send(ev, *b, *ev.a.Get(), -ev.relativeVelocity);
    }
}

void PhysicsWorld::OnComponentDestroyed(Component& component) {
    if (auto* c = dynamic_cast<Collider*>(&component)) {
        Remove(*c);
        const uint64_t seq = c->CreationSeq();
        // Forgets each pair that has this collider on either side, so no exit follows. Pairs are
        // keyed by collider, which is why a destroyed body leaves them for the next JudgeContacts
        // to settle.
        std::erase_if(impl_->pairs, [&](auto& p) { return p.first.a == seq || p.first.b == seq; });
    } else if (auto* b = dynamic_cast<Rigidbody*>(&component)) {
        Remove(*b);
    }
}

}  // namespace engine
