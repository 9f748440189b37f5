#pragma once
// Base of every collision volume: a trigger or a solid, placed on its object with a local centre.
// Colliders take part in queries and contacts only while enabled on an active object.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ShapeField.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderEntry;

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's primitive as written on the component, before the object's scale.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 size;      // box: full edge lengths
    float radius = 0;  // sphere, capsule
    float height = 0;  // capsule: full length, caps included
    int axis = 1;      // capsule: 0/1/2 = X/Y/Z
};

// A collider's primitive in world space: scale already applied, axes along `rotation`.
struct ColliderGeometry {
    ShapeKind kind = ShapeKind::Box;
    Vector3 position;
    Quaternion rotation;
    Vector3 halfExtents;    // box
    float radius = 0;       // sphere, capsule
    float halfSegment = 0;  // capsule: half the distance between its two sphere centres
    int axis = 1;           // capsule: 0/1/2 = X/Y/Z in `rotation`'s frame
};

class Collider : public Behaviour {
public:
    static void Describe(TypeBuilder<Collider>& t);

    ShapeField<bool> isTrigger = false;
    ShapeField<Vector3> center;

    // The enabled body on this object or the nearest parent that has one; empty when that body
    // is disabled or there is none.
    Ref<Rigidbody> AttachedRigidbody() const;
    Bounds WorldBounds() const;
    // The primitive in world space, from the current transform (or relative to `frame`'s
    // unscaled origin when given).
    ColliderGeometry Geometry(const Transform* frame = nullptr) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual ColliderShape LocalShape() const = 0;
    // A controller's capsule stays upright whatever the object's rotation.
    virtual bool KeepsUpright() const { return false; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
