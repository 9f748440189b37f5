#include "platform/math/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t Rotl(uint32_t v, int k) {
    return (v << k) | (v >> (32 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t s = seed;
    const uint64_t a = SplitMix64(s);
    const uint64_t b = SplitMix64(s);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would only ever produce zeros.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(state_[1] * 5u, 7) * 9u;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Reject the low values that would make some results more likely than others.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r = NextUInt();
    while (r < threshold) r = NextUInt();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Rounding in the product may step just outside the range.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 v{Signed(), Signed(), Signed()};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 v{Signed(), Signed()};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 v{Signed(), Signed(), Signed()};
        const float sq = v.SqrMagnitude();
        // Points near the centre have too little direction left to normalise well.
        if (sq <= 1.0f && sq > 1e-4f) return v / std::sqrt(sq);
    }
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
