#pragma once
// The drone's remote lying in the world: picking it up puts it in the player's hand (hand item 0).
#include "core/Item.h"

namespace game {

class Remote : public Item {
public:
    static constexpr int kHandItem = 0;

    static void Describe(engine::TypeBuilder<Remote>&) {}
    void Select() override;
};

}  // namespace game
