#pragma once
// An infinite plane, stored as the points p with Dot(normal, p) + distance == 0.
#include <cmath>

#include "platform/math/Ray.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0;

    Plane() = default;
    // The plane through inPoint facing along inNormal (normalised here).
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }

    // True when the ray meets the plane ahead of its origin; enter is then the distance along the
    // ray. A plane behind the ray gives false with a negative enter; a parallel ray gives false, 0.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        if (std::abs(along) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = -GetDistanceToPoint(ray.origin) / along;
        return enter > 0.0f;
    }
};

}  // namespace engine
