#pragma once
// A set of the 32 layers, as a bit mask.
#include <cstdint>

namespace engine {

struct LayerMask {
    uint32_t value = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
