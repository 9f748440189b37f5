#pragma once
// A simulated body: the colliders on its object and its children move as one. Dynamic bodies
// write their pose to the transform after each physics step; kinematic ones follow the transform.
#include <optional>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class PhysicsWorld;
struct BodyEntry;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
public:
    static void Describe(TypeBuilder<Rigidbody>& t);

    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;  // per second: velocity shrinks by e^(-drag * dt)
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    Vector3 Velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);
    // The world centre of the body (its transform's origin).
    Vector3 Position() const;

    // Force and Acceleration act over the next physics step; Impulse and VelocityChange change
    // the velocity at once. Kinematic bodies ignore forces.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `position` that falls off linearly to nothing at `radius` (0 = no falloff).
    // `upwardsModifier` lowers the explosion centre, so bodies are thrown upwards as well.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Moved to this pose at the next physics step (a kinematic body sweeps its contacts along).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    BodyEntry* entry_ = nullptr;

    // Kept here so that forces and velocities given before the body joins the world still apply.
    Vector3 velocity_, angularVelocity_;
    Vector3 pendingForce_, pendingAcceleration_, pendingTorque_, pendingAngularAcceleration_;
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
};

}  // namespace engine
