#pragma once
// The flour bag: selecting it only starts its animation, whose events drop the flour and then
// hide the bag, count it and put it in the player's hand.
#include "world/items/Key.h"

namespace engine {
class Animator;
}

namespace game {

class FlourBag : public Key {
public:
    static constexpr int kHandItem = 1;

    static void Describe(engine::TypeBuilder<FlourBag>& t);
    void Select() override;
    void SfxFlour();
    void Success();

    engine::Ref<engine::Animator> animator;
};

}  // namespace game
