/*
 * Provides a two-float value type with arithmetic, length and interpolation helpers. The free
 * operators are declared after the struct, so the methods built on them are only declared inside
 * it and defined at the end. Lengths all derive from SqrMagnitude, which avoids the square root
 * when only a comparison is needed.
 */
#pragma once
// A 2D vector for screen positions, UI layout and planar gameplay maths.
#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors too short to have a direction come back as zero.
    Vector2 Normalized() const {
        const float m = Magnitude();
        // The threshold also keeps a zero length from being used as a divisor.
        return m > 1e-8f ? Vector2{x / m, y / m} : Vector2{};
    }

    Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // There is no check for zero, so the caller must pass a nonzero s to get finite components.
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact comparison, so results that differ only by rounding are unequal.
    bool operator==(const Vector2&) const = default;

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Right() { return {1, 0}; }
};

inline Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
inline Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}
inline Vector2 operator/(Vector2 v, float s) {
    return {v.x / s, v.y / s};
}

inline float Vector2::Distance(Vector2 a, Vector2 b) {
    return (b - a).Magnitude();
}

inline Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 diff = target - current;
    const float dist = diff.Magnitude();
    // Returning target itself avoids overshoot and rounding drift on arrival. The zero test
    // matters when maxDistanceDelta is negative, where the first test fails and the division below
    // would be by zero.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    // From (0, 0) towards (3, 4) with a step of 2, dist is 5, the factor 0.4 and the result (1.2,
    // 1.6).
    return current + diff * (maxDistanceDelta / dist);
}

}  // namespace engine
