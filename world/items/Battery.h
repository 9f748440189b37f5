#pragma once
// A battery: selecting it hides it, plays its sound and raises `success`.
#include "core/Item.h"

namespace game {

class Battery : public Item {
public:
    static void Describe(engine::TypeBuilder<Battery>&) {}
    void Select() override;
};

}  // namespace game
