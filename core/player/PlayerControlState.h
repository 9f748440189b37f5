#pragma once
// A marker on the player's objects; it carries no data and does nothing.
#include "platform/Component.h"

namespace game {

class PlayerControlState : public engine::Behaviour {};

}  // namespace game
