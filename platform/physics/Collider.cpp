/*
 * Turns the primitive each collider declares into scaled geometry and joins colliders to the
 * physics world while they are enabled. LocalShape supplies the unscaled shape, Geometry walks up
 * the transform chain to place and scale it, and WorldBounds wraps that result in an axis-aligned
 * box.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

namespace {
Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
}  // namespace

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

void Collider::OnEnable() {
    Engine::Current().GetSystem<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

// A character controller moves itself: a body it rides on (the walking player parented to a
// platform) does not own it, nor the colliders under it.
Ref<Rigidbody> Collider::AttachedRigidbody() const {
    // The search starts on this object, and the nearest body settles it: a disabled one gives an
    // empty result rather than passing the search on to its parents. The body is tested before the
    // controller, so one on the controller's own object is still found.
    for (const Object* o = &GetObject(); o; o = o->Parent()) {
        if (Ref<Rigidbody> body = o->GetComponent<Rigidbody>())
            return body->IsActiveAndEnabled() ? body : Ref<Rigidbody>();
        if (o->GetComponent<CharacterController>()) return {};
    }
    return {};
}

ColliderGeometry Collider::Geometry(const Transform* frame) const {
    const Transform& t = GetTransform();
    ColliderShape shape = LocalShape();
    ColliderGeometry g;
    g.kind = shape.kind;

    // Pose and scale composed from `frame` (exclusive) down to this object, the way Transform
    // composes world poses.
    Vector3 scale = frame ? frame->LossyScale() : Vector3::One();
    Quaternion rotation = Quaternion::Identity();
    // The walk goes from child to parent, so each parent's rotation is multiplied on the left.
    for (const Transform* c = &t; c && c != frame; c = c->Parent()) {
        rotation = c->LocalRotation() * rotation;
        scale = Vector3::Scale(scale, c->LocalScale());
    }
    auto pointInFrame = [&](Vector3 p) {
        for (const Transform* c = &t; c && c != frame; c = c->Parent())
            p = c->LocalPosition() + c->LocalRotation() * Vector3::Scale(c->LocalScale(), p);
        // The frame's scale is applied last, leaving the point in world units but along the
        // frame's axes.
        return frame ? Vector3::Scale(frame->LossyScale(), p) : p;
    };
    if (KeepsUpright()) {
        g.position = pointInFrame(Vector3::Zero()) + Vector3::Scale(scale, center);
        // Undoing the frame's rotation leaves the capsule upright in the world once the frame is
        // applied.
        g.rotation = frame ? Quaternion::Inverse(frame->Rotation()) : Quaternion::Identity();
    } else {
        g.position = pointInFrame(center);
        g.rotation = rotation.Normalized();
    }

    // Mirrored (negative) scales must not produce negative sizes.
    const Vector3 s = Abs(scale);
    switch (shape.kind) {
        case ShapeKind::Box:
            g.halfExtents = Vector3::Scale(Abs(shape.size), s) * 0.5f;
            break;
        case ShapeKind::Sphere:
            g.radius = std::abs(shape.radius) * std::max({s.x, s.y, s.z});
            break;
        case ShapeKind::Capsule: {
            const int a = std::clamp(shape.axis, 0, 2);
            g.axis = a;
            // The larger cross-axis scale sets the radius. Radius 0.5 and height 2 along Y under
            // scale (1, 3, 2) give radius 1 and half segment 3 - 1 = 2; a height shorter than both
            // caps leaves a sphere.
            g.radius = std::abs(shape.radius) * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            g.halfSegment = std::max(0.0f, std::abs(shape.height) * s[a] * 0.5f - g.radius);
            break;
        }
    }
    return g;
}

Bounds Collider::WorldBounds() const {
    ColliderGeometry g = Geometry();
    Bounds b{g.position, {}};
    switch (g.kind) {
        case ShapeKind::Box:
            for (int i = 0; i < 3; ++i) {
                Vector3 axis;
                axis[i] = 1;
                // Sums each rotated edge's reach on the world axes: a unit cube turned 45 degrees
                // about Y gets x and z extents of about 0.707.
                b.extents += Abs(g.rotation * axis) * g.halfExtents[i];
            }
            break;
        case ShapeKind::Sphere:
            b.extents = Vector3::One() * g.radius;
            break;
        case ShapeKind::Capsule: {
            Vector3 axis;
            axis[g.axis] = 1;
            // The box must hold the sphere at each end of the segment, so the radius is added on
            // every axis.
            b.extents = Abs(g.rotation * axis) * g.halfSegment + Vector3::One() * g.radius;
            break;
        }
    }
    return b;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::LocalShape() const {
    return {ShapeKind::Box, size, 0, 0, 1};
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::LocalShape() const {
    return {ShapeKind::Sphere, {}, radius, 0, 1};
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

// `direction` is passed on unchecked; Geometry clamps it, so 5 is treated as 2.
ColliderShape CapsuleCollider::LocalShape() const {
    return {ShapeKind::Capsule, {}, radius, height, direction};
}

}  // namespace engine
