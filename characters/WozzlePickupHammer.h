#pragma once
// The friendly character's hammer: picked up by an animator action whose animation event draws
// the hammer into the hand bone over half a second; carried with the hand until it is let go,
// when physics lets it fall.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class WozzlePickupHammer : public engine::Behaviour {
public:
    static constexpr float kDrawTime = 0.5f;

    static void Describe(engine::TypeBuilder<WozzlePickupHammer>& t);

    void PickUpHammer();
    // Animation event of the pick-up.
    void MoveHammer();
    // Also ends a draw into the hand still under way: it would drag the falling hammer to the
    // world's origin.
    void GiveUpHammer();

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> handTrans;
    engine::Ref<engine::Transform> hammerTrans;
    engine::Ref<engine::Rigidbody> hammerRb;

private:
    engine::Routine DrawIntoHand();

    engine::RoutineHandle draw_;
};

}  // namespace game
