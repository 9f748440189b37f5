/*
 * Runs a hammer through three stages: the animator action, the draw into the hand and the release
 * to physics. The stages are separate calls; MoveHammer makes the hammer a child of the hand and
 * starts the draw, and GiveUpHammer undoes the parenting. The draw_ handle ties the last two
 * together, since both must be able to end a draw that is still running.
 */
#include "characters/WozzlePickupHammer.h"

#include <algorithm>

#include "characters/ActionReferences.h"
#include "core/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void WozzlePickupHammer::Describe(engine::TypeBuilder<WozzlePickupHammer>& t) {
    t.Field("animator", &WozzlePickupHammer::animator)
        .Field("handTrans", &WozzlePickupHammer::handTrans)
        .Field("hammerTrans", &WozzlePickupHammer::hammerTrans)
        .Field("hammerRb", &WozzlePickupHammer::hammerRb)
        .Method("PickUpHammer", &WozzlePickupHammer::PickUpHammer)
        .Method("MoveHammer", &WozzlePickupHammer::MoveHammer)
        .Method("GiveUpHammer", &WozzlePickupHammer::GiveUpHammer);
}

void WozzlePickupHammer::PickUpHammer() {
    if (!HasReferences(*this, "PickUpHammer", {{"animator", animator.Get()}})) return;
    animator->SetInteger(Constant::ActionType, 1);
    animator->SetTrigger(Constant::IsAction);
}

void WozzlePickupHammer::MoveHammer() {
    if (!HasReferences(*this, "MoveHammer", {{"hammerTrans", hammerTrans.Get()}, {"handTrans", handTrans.Get()}}))
        return;
    // Parenting comes before the draw starts, because DrawIntoHand works on the local pose, which
    // is measured from the hand only once the hammer is its child.
    hammerTrans->SetParent(handTrans.Get(), true);
    // A repeated event replaces the draw under way, so two routines do not write the hammer's pose
    // in the same frame.
    StopRoutine(draw_);
    draw_ = StartRoutine(DrawIntoHand());
}

engine::Routine WozzlePickupHammer::DrawIntoHand() {
    const engine::Vector3 startPos = hammerTrans->LocalPosition();
    const engine::Quaternion startRot = hammerTrans->LocalRotation();
    float t = 0;
    while (t < kDrawTime) {
        t += engine::Time::DeltaTime();
        // The hand is not needed here: the hammer follows it as a child, and the loop touches only
        // the hammer's local pose.
        if (!HasReferences(*this, "the hammer's draw into the hand", {{"hammerTrans", hammerTrans.Get()}})) co_return;
        // With a draw time of 0.5, t = 0.25 gives f = 0.5, and a t past 0.5 is held at 1 so the
        // draw ends exactly in place.
        const float f = std::clamp(t / kDrawTime, 0.0f, 1.0f);
        // A zero local position and an identity rotation are the hand's own pose, so any grip
        // offset has to come from the hand transform.
        hammerTrans->SetLocalPosition(engine::Vector3::Lerp(startPos, {}, f));
        hammerTrans->SetLocalRotation(engine::Quaternion::Lerp(startRot, engine::Quaternion::Identity(), f));
        co_await engine::NextFrame();
    }
}

void WozzlePickupHammer::GiveUpHammer() {
    if (!HasReferences(*this, "GiveUpHammer", {{"hammerTrans", hammerTrans.Get()}, {"hammerRb", hammerRb.Get()}}))
        return;
    // The draw ends before the parent is cleared, so no later pass writes a local pose that has
    // lost its hand.
    StopRoutine(draw_);
    hammerTrans->SetParent(nullptr, true);
    hammerRb->isKinematic = false;
}

}  // namespace game
