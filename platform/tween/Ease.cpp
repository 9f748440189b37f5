/*
 * Maps linear progress to eased progress for a chosen curve. Progress at or beyond either end is
 * answered first, so the formulas see only values strictly between 0 and 1. Several in-out curves
 * are built from an in curve by InOut(), while sine, exponential and elastic have their own
 * formulas. Back and elastic curves leave the 0..1 range on the way.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

namespace {

// Sets how far the back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// InOut() halves its curve, so the larger constant keeps the dip near -0.1 there as well.
constexpr float kBackInOut = kBack * 1.525f;
// One sine cycle spans 3 units of t * 10, which is 0.3 of the progress; the in-out form below has
// 4.5 units of t * 20, or 0.225.
constexpr float kElastic = 2.0f * Mathf::kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * Mathf::kPi / 4.5f;

// Four parabolas that meet at height 1, where t is 1/d, 2/d and 2.5/d. For t = 0.5 the second
// applies: the shifted t is about -0.045, giving 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in-out form of a curve: the in half scaled into 0..0.5, mirrored for the out half.
template <class In>
float InOut(float t, In in) {
    // With a square as the curve, 0.25 gives 0.125 and 0.75 gives 0.875. The halves join at 0.5
    // only if the curve returns 1 at 1.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are pinned because some formulas miss them: InExpo would give about 0.001 at 0, and
    // OutExpo about 0.999 at 1.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    const auto power = [](int n) { return [n](float x) { return Pow(x, n); }; };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Mathf::kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * Mathf::kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(Mathf::kPi * t));
        case Ease::InQuad: return Pow(t, 2);
        case Ease::OutQuad: return 1.0f - Pow(1.0f - t, 2);
        case Ease::InOutQuad: return InOut(t, power(2));
        case Ease::InCubic: return Pow(t, 3);
        case Ease::OutCubic: return 1.0f - Pow(1.0f - t, 3);
        case Ease::InOutCubic: return InOut(t, power(3));
        case Ease::InQuart: return Pow(t, 4);
        case Ease::OutQuart: return 1.0f - Pow(1.0f - t, 4);
        case Ease::InOutQuart: return InOut(t, power(4));
        case Ease::InQuint: return Pow(t, 5);
        case Ease::OutQuint: return 1.0f - Pow(1.0f - t, 5);
        case Ease::InOutQuint: return InOut(t, power(5));
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : 1.0f - std::exp2(10.0f - 20.0f * t) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - Pow(t - 1.0f, 2));
        case Ease::InOutCirc: return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
        case Ease::InBack: return (kBack + 1.0f) * Pow(t, 3) - kBack * Pow(t, 2);
        case Ease::OutBack: return 1.0f + (kBack + 1.0f) * Pow(t - 1.0f, 3) + kBack * Pow(t - 1.0f, 2);
        case Ease::InOutBack:
            return InOut(t, [](float x) { return x * x * ((kBackInOut + 1.0f) * x - kBackInOut); });
        // The 10.75 shift puts the sine at -1 when t reaches 1, so the negated product ends at 1.
        case Ease::InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
        case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic: {
            // At t = 0.5 the sine is -1 and both branches give 0.5, so the halves join.
            const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * s
                            : 0.5f * std::exp2(10.0f - 20.0f * t) * s + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    }
    // A value that matches no case moves linearly.
    return t;
}

}  // namespace engine
