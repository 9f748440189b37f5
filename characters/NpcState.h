#pragma once
// A marker on characters' objects for scene content; it has no behaviour.
#include "platform/Component.h"

namespace game {

class NpcState : public engine::Behaviour {};

}  // namespace game
