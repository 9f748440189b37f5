/*
 * Holds a colour as a plain value, with interpolation, named constants and scaling by a number;
 * only the interpolation factor is clamped, so channels can leave the nominal range.
 */
#pragma once
// A linear RGBA colour with float channels, nominally 0..1.
#include "platform/math/Mathf.h"

namespace engine {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    // Alpha starts at 1, so a default Color is opaque black, not Clear().
    float a = 1;

    bool operator==(const Color&) const = default;

    static Color Lerp(Color from, Color to, float t) {
        // Clamping prevents extrapolation: from 0.2 to 0.6, t = 3 gives 0.6, not 1.4.
        t = Mathf::Clamp01(t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
};

// Scales every channel, alpha included.
inline Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
inline Color operator*(float s, Color c) {
    return c * s;
}

}  // namespace engine
