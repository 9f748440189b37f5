/*
 * Defines three movement modes with fixed numbers and pairs each with its name for the engine.
 */
#pragma once
// The walking body's movement mode.
#include <cstdint>
#include <utility>

#include "platform/FieldTraits.h"

namespace game {

enum class PlayerState : int32_t { OnGround = 0, Climb = 1, Swimming = 2 };

}  // namespace game

// The names are kept apart from the enum itself, so renaming or adding a mode means changing both
// places.
template <>
struct engine::EnumNames<game::PlayerState> {
    static constexpr std::pair<const char*, game::PlayerState> values[] = {{"OnGround", game::PlayerState::OnGround},
                                                                           {"Climb", game::PlayerState::Climb},
                                                                           {"Swimming", game::PlayerState::Swimming}};
};
