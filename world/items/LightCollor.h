#pragma once
// A coloured light the player collects; it behaves exactly as a key.
#include "world/items/Key.h"

namespace game {

class LightCollor : public Key {
public:
    static void Describe(engine::TypeBuilder<LightCollor>&) {}
};

}  // namespace game
