#pragma once
// Seeded pseudo-random numbers that come out the same on every platform and standard library,
// so that a seed replays a run exactly (xoshiro128**, seeded through splitmix64).
#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);

    uint32_t NextUInt();
    // Uniform in [0, 1], both ends reachable.
    float Value();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in the closed range between min and max (either order).
    float Range(float min, float max);

    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();

    // The process-wide source for gameplay code that has no source of its own. Not thread-safe:
    // use it from the main thread only.
    static Random& Shared();
    static void SeedShared(uint64_t seed) { Shared().Seed(seed); }

private:
    float Signed() { return Value() * 2.0f - 1.0f; }

    uint32_t state_[4] = {};
};

}  // namespace engine
