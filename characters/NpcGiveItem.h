#pragma once
// A character's hand-over of an item: the item shows in the character's hand with the
// hand-over animation, whose event puts it down on its place on a table in half a second.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Animator;
}

namespace game {

class NpcGiveItem : public engine::Behaviour {
public:
    static constexpr float kPutDownTime = 0.5f;

    static void Describe(engine::TypeBuilder<NpcGiveItem>& t);

    void GiveItem();
    // Animation event of the hand-over.
    void PutOnTable();

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Object> item;
    engine::Ref<engine::Transform> targetTrans;
    // The move onto the table; killed, not completed, when the turn ends.
    engine::TweenHandle tween;
};

}  // namespace game
