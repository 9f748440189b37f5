#pragma once
// Scalar helpers shared by the vector, rotation and gameplay code. Angles are in degrees.
#include <algorithm>
#include <cmath>

namespace engine {

struct Mathf {
    static constexpr float kPi = 3.14159265358979323846f;
    static constexpr float kDeg2Rad = kPi / 180.0f;
    static constexpr float kRad2Deg = 180.0f / kPi;
    // Tolerance for comparing values of about unit size; Approximately scales it up for large values.
    static constexpr float kEpsilon = 1e-6f;

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies between a and b, clamped to 0..1; 0 when the range is empty.
    static constexpr float InverseLerp(float a, float b, float v) {
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }

    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Wraps t into [0, length). Works in double so large inputs keep their fraction.
    static float Repeat(float t, float length) {
        if (!(length > 0.0f)) return 0.0f;
        const double l = length;
        double r = t - std::floor(t / l) * l;
        auto out = static_cast<float>(std::clamp(r, 0.0, l));
        return out >= length ? 0.0f : out;
    }

    // Bounces t between 0 and length.
    static float PingPong(float t, float length) {
        const float r = Repeat(t, length * 2.0f);
        return length - std::abs(r - length);
    }

    // Shortest signed turn from a to b, in (-180, 180].
    static float DeltaAngle(float a, float b) {
        float d = Repeat(b - a, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }

    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // Like MoveTowards, but turns the short way round; returns target itself once within reach.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    static bool Approximately(float a, float b) {
        return std::abs(b - a) <= kEpsilon * std::max({1.0f, std::abs(a), std::abs(b)});
    }

    // Hermite ease between from and to; t is clamped.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return from + (to - from) * t;
    }
};

}  // namespace engine
