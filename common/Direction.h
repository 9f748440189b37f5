#pragma once
// A local axis of a moving part: the axis a door swings about or slides along.
#include <cstdint>
#include <utility>

#include "platform/FieldTraits.h"
#include "platform/math/Vector3.h"

namespace game {

enum class Direction : int32_t { X = 0, Y = 1, Z = 2 };

// `amount` along the local axis `direction`.
inline engine::Vector3 AlongAxis(Direction direction, float amount) {
    switch (direction) {
        case Direction::X: return {amount, 0, 0};
        case Direction::Y: return {0, amount, 0};
        case Direction::Z: return {0, 0, amount};
    }
    return {};
}

}  // namespace game

template <>
struct engine::EnumNames<game::Direction> {
    static constexpr std::pair<const char*, game::Direction> values[] = {
        {"X", game::Direction::X}, {"Y", game::Direction::Y}, {"Z", game::Direction::Z}};
};
