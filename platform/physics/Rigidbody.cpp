/*
 * Holds the script-facing side of a simulated body, working on the Bullet body when there is one
 * and on cached fields when there is not. Velocity changes and impulses take effect at once, while
 * continuous forces and pose moves are only stored in pending fields for the physics step.
 * Explosions reduce to a single AddForce, and impulses to a velocity change, so the kinematic
 * check and the waking of the body happen in those shared setters.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Null both without an entry and while the entry has no Bullet body; callers then use the cached
// values or do nothing.
btRigidBody* Live(BodyEntry* e) {
    return e && e->rb ? e->rb.get() : nullptr;
}
}  // namespace

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
}

void Rigidbody::OnEnable() {
    Engine::Current().GetSystem<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

Vector3 Rigidbody::Velocity() const {
    if (btRigidBody* rb = Live(entry_)) return FromBt(rb->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (isKinematic) return;
    velocity_ = v;
    if (btRigidBody* rb = Live(entry_)) {
        rb->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a sleeping Bullet body, so without this it would stay
        // put.
        rb->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* rb = Live(entry_)) return FromBt(rb->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (isKinematic || freezeRotation) return;
    angularVelocity_ = w;
    if (btRigidBody* rb = Live(entry_)) {
        rb->setAngularVelocity(ToBt(w));
        rb->activate(true);
    }
}

Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    // The floor keeps a zero or negative mass from dividing by zero or reversing the push.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on a mass of 2 adds 5 to the velocity.
            SetVelocity(Velocity() + force / m);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(Velocity() + force);
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic || freezeRotation) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            if (btRigidBody* rb = Live(entry_)) {
                rb->applyTorqueImpulse(ToBt(torque));
                rb->activate(true);
                // Bullet applies its inertia to the impulse, so the resulting spin is read back to
                // keep the cached copy in step.
                angularVelocity_ = FromBt(rb->getAngularVelocity());
            } else {
                // With no Bullet body there is no inertia tensor to use, so the mass stands in for
                // it.
                angularVelocity_ += torque / std::max(mass, 1e-4f);
            }
            break;
        case ForceMode::VelocityChange:
            SetAngularVelocity(AngularVelocity() + torque);
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vector3 from = position - Vector3::Up() * upwardsModifier;
    Vector3 offset = Position() - from;
    float distance = offset.Magnitude();
    if (radius > 0 && distance > radius) return;
    // With force 100 and radius 10, a body 4 away gets a falloff of 0.6 and a push of 60. The
    // distance runs from the lowered centre.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // At the very centre there is no direction to normalise, so the push goes straight up.
    Vector3 dir = distance > 1e-6f ? offset / distance : Vector3::Up();
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    // Only the latest target is kept; a second call before the step replaces the first.
    movePosition_ = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    moveRotation_ = rotation.Normalized();
}

void Rigidbody::Sleep() {
    btRigidBody* rb = Live(entry_);
    if (!rb || isKinematic) return;
    // Cleared first so that the body does not resume its old motion when something wakes it.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* rb = Live(entry_)) rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* rb = Live(entry_);
    return rb && !rb->isActive();
}

}  // namespace engine
