#pragma once
// A character who accepts one kind of gift: selected while the player carries a gift of its id,
// it takes it with an animation, the gift glides into its hand in half a second, and the
// remote and the drone buttons come back.
#include "core/Item.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class GiveGift;

class NpcTakeGift : public Item {
public:
    static constexpr float kHandOverTime = 0.5f;

    static void Describe(engine::TypeBuilder<NpcTakeGift>& t);
    void Select() override;
    void TakeGift();

    engine::Ref<engine::Animator> animator;
    int id = 0;
    engine::Ref<GiveGift> giveGift;
    engine::Ref<engine::Transform> gitfTrans;
    engine::Ref<engine::Collider> m_collider;

private:
    engine::Routine HandOver();

    engine::Ref<engine::Transform> gift;
};

}  // namespace game
