#pragma once
// A gift the player picks up and carries to a character: it shows as hand item `id`, and the
// drone buttons hide while it is carried. A gift carried before goes back to where it lay.
#include "core/Item.h"

namespace engine {
class Collider;
}

namespace game {

class GiveGift;

class Gift : public Item {
public:
    static void Describe(engine::TypeBuilder<Gift>& t);
    void Select() override;

    int id = 0;
    engine::Ref<GiveGift> giveGift;
    engine::Ref<engine::Collider> m_collider;
};

}  // namespace game
