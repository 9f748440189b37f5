/*
 * Provides a three-float value type with the arithmetic and geometry that the rotation, ray and
 * plane code builds on. Vectors are passed and returned by value, and only the compound
 * assignments and the mutable index operator give access to change one in place. The free
 * operators are declared after the struct, so methods that use them are defined below it. Angles
 * come from Cross and Dot together, and plane projection is what remains after Project removes the
 * part along the normal.
 */
#pragma once
// A 3D vector for positions, directions and scales. Left-handed axes: X right, Y up, Z forward.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    float& operator[](int i) {
        assert(i >= 0 && i < 3);
        // With asserts compiled out, an index other than 0 or 1 selects z.
        return i == 0 ? x : (i == 1 ? y : z);
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors too short to have a direction come back as zero.
    Vector3 Normalized() const {
        const float m = Magnitude();
        // The threshold also keeps a zero length from being used as a divisor.
        return m > 1e-8f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }

    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // There is no check for zero, so the caller must pass a nonzero s to get finite components.
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison; Approx is the one that tolerates rounding.
    bool operator==(const Vector3&) const = default;

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(Right, Up) == Forward in our left-handed frame.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, positive when Cross(from, to) points the same way as `axis`.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    // Component-wise comparison with a tolerance, for tests and asserts.
    static bool Approx(Vector3 a, Vector3 b, float eps = 1e-4f) {
        // A NaN component makes its comparison false, so such vectors never count as equal.
        return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
    }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
};

inline Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator*(Vector3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
inline Vector3 operator*(float s, Vector3 v) {
    return {v.x * s, v.y * s, v.z * s};
}
inline Vector3 operator/(Vector3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}

inline float Vector3::Distance(Vector3 a, Vector3 b) {
    return (b - a).Magnitude();
}

inline Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
inline Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    // t outside 0..1 extrapolates: between x = 0 and x = 10, t = 1.5 gives 15.
    return a + (b - a) * t;
}

inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 diff = target - current;
    const float dist = diff.Magnitude();
    // Returning target itself makes arrival exact. The zero test covers a negative
    // maxDistanceDelta with both points equal, which would otherwise divide by zero.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    // A negative maxDistanceDelta gives a negative factor and so moves away from target.
    return current + diff * (maxDistanceDelta / dist);
}

inline float Vector3::Angle(Vector3 from, Vector3 to) {
    // atan2 keeps precision for nearly parallel vectors, where acos of the dot does not.
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::kRad2Deg;
}

inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // From Right to Up the cross product is Forward, so axis Forward gives +90 and Back gives -90.
    // Sign(0) is +1, so opposite vectors, or an axis at right angles to the cross product, yield a
    // positive angle.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

inline Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    // Without this, squaring below would turn a limit of -2 into an effective limit of 2.
    maxLength = std::max(maxLength, 0.0f);
    const float sq = v.SqrMagnitude();
    // Comparing squares skips the square root for vectors already within the limit. It also
    // returns a zero vector here, before the division.
    if (sq <= maxLength * maxLength) return v;
    // For (3, 4, 0) and a limit of 2.5, sq is 25, the factor 0.5 and the result (1.5, 2, 0).
    return v * (maxLength / std::sqrt(sq));
}

inline Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sq = onNormal.SqrMagnitude();
    // Squared form of the 1e-8 length limit in Normalized: a normal this short has no usable
    // direction, so the projection is zero.
    if (sq < 1e-16f) return {};
    // Dividing by the squared length means onNormal need not be unit length. Projecting (3, 4, 0)
    // on (2, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

inline Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // With the same inputs this leaves (0, 4, 0). A normal too short for Project leaves v
    // unchanged.
    return v - Project(v, planeNormal);
}

}  // namespace engine
