/*
 * Defines a two-way switch with fixed numbers and pairs each value with its name for the engine.
 */
#pragma once
// Which body the on-screen controls drive.
#include <cstdint>
#include <utility>

#include "platform/FieldTraits.h"

namespace game {

enum class ControlState : int32_t { PlayerControl = 0, DroneControl = 1 };

}  // namespace game

// The table is written by hand, so a new enumerator needs its own pair here.
template <>
struct engine::EnumNames<game::ControlState> {
    static constexpr std::pair<const char*, game::ControlState> values[] = {
        {"PlayerControl", game::ControlState::PlayerControl}, {"DroneControl", game::ControlState::DroneControl}};
};
