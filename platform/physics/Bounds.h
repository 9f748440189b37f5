/*
 * Keeps a box as centre and half-size, so its corners and both tests need only sums and absolute
 * differences per axis.
 */
#pragma once
// An axis-aligned box in world space, as a centre and half-size.
#include "platform/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(Vector3 p) const {
        return std::abs(p.x - center.x) <= extents.x && std::abs(p.y - center.y) <= extents.y &&
               std::abs(p.z - center.z) <= extents.z;
    }
    // Touching counts as overlap: half-sizes 1 and 2 with centres 3 apart give 3 <= 3.
    bool Intersects(const Bounds& o) const {
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y &&
               std::abs(center.z - o.center.z) <= extents.z + o.extents.z;
    }
};

}  // namespace engine
