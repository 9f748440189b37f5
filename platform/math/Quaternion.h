#pragma once
// A unit quaternion rotation. Euler angles are degrees, applied about Z, then X, then Y, so that
// Euler(x, y, z) == Euler(0, y, 0) * Euler(x, 0, 0) * Euler(0, 0, z).
#include <cmath>

#include "platform/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // The angles Euler() would need to build this rotation, each in [0, 360). At X = 90 or 270 only
    // the difference between Y and Z is defined, so all of it goes into Y and Z is 0.
    Vector3 EulerAngles() const;

    // Turns about `axis` by the left-hand rule; a zero axis gives the identity.
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Angle in [0, 180] with the matching unit axis; the identity reports 0 about Right.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // Maps +Z to `forward` and +Y as close to `up` as possible. A zero forward gives the identity;
    // a forward parallel to `up` gives the shortest turn from +Z to `forward`.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation taking the direction of `from` to the direction of `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static Quaternion Inverse(Quaternion q);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Degrees between two orientations, 0..180; q and -q are the same orientation.
    static float Angle(Quaternion a, Quaternion b);

    // Spherical interpolation along the shorter arc. Slerp clamps t to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc, t clamped: cheaper than Slerp, but not
    // at constant angular speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns `from` towards `to` by at most maxDegreesDelta, landing exactly on `to` once within reach.
    // A negative delta turns away, until the two are opposite.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Unit length version; a zero quaternion gives the identity.
    static Quaternion Normalize(Quaternion q);
    Quaternion Normalized() const { return Normalize(*this); }

    // Exact component comparison; use Approx to compare orientations.
    bool operator==(const Quaternion&) const = default;
    // True when both describe the same orientation within eps, treating q and -q as equal.
    static bool Approx(Quaternion a, Quaternion b, float eps = 1e-4f) {
        const float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        return std::abs(a.x - s * b.x) <= eps && std::abs(a.y - s * b.y) <= eps &&
               std::abs(a.z - s * b.z) <= eps && std::abs(a.w - s * b.w) <= eps;
    }
};

// (a * b) rotates by b first, then by a.
inline Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

inline Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n <= 0.0f) return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

inline Quaternion Quaternion::Normalize(Quaternion q) {
    const float n = std::sqrt(Dot(q, q));
    if (n < 1e-12f) return Identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace engine
