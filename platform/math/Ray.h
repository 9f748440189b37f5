#pragma once
// A half-line for raycasts: GetPoint(d) is d world units from the origin.
#include "platform/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    // Normalises the direction so that distances along the ray are in world units.
    Ray(Vector3 inOrigin, Vector3 inDirection) : origin(inOrigin), direction(inDirection.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
