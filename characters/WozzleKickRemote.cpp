/*
 * Plays a kick on the animator and later carries the remote from where it lies to a target pose.
 * KickRemote only fires the animator, and the flight waits for a separate call of MoveRemote. Each
 * entry point checks the references it needs first and does nothing when one is absent.
 */
#include "characters/WozzleKickRemote.h"

#include <algorithm>

#include "characters/ActionReferences.h"
#include "core/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace game {

void WozzleKickRemote::Describe(engine::TypeBuilder<WozzleKickRemote>& t) {
    t.Field("animator", &WozzleKickRemote::animator)
        .Field("targetTrans", &WozzleKickRemote::targetTrans)
        .Field("remoteTrans", &WozzleKickRemote::remoteTrans)
        .Method("KickRemote", &WozzleKickRemote::KickRemote)
        .Method("MoveRemote", &WozzleKickRemote::MoveRemote);
}

void WozzleKickRemote::KickRemote() {
    if (!HasReferences(*this, "KickRemote", {{"animator", animator.Get()}})) return;
    // The action number is set before the trigger, so the animator already holds it when the
    // trigger is taken.
    animator->SetInteger(Constant::ActionType, 0);
    animator->SetTrigger(Constant::IsAction);
}

void WozzleKickRemote::MoveRemote() {
    if (!HasReferences(*this, "MoveRemote", {{"remoteTrans", remoteTrans.Get()}, {"targetTrans", targetTrans.Get()}}))
        return;
    StartRoutine(Flight());
}

// The target is read every frame, so a moving target is followed to its end pose.
engine::Routine WozzleKickRemote::Flight() {
    // The start pose is taken once; reading it every frame would blend from an already moved
    // remote and bend the timing.
    const engine::Vector3 startPos = remoteTrans->Position();
    const engine::Quaternion startRot = remoteTrans->Rotation();
    float t = 0;
    while (t < kFlightTime) {
        t += engine::Time::DeltaTime();
        // Checked again on every pass, because either object may go away while the routine waits
        // for the next frame.
        if (!HasReferences(*this, "the remote's flight",
                           {{"remoteTrans", remoteTrans.Get()}, {"targetTrans", targetTrans.Get()}}))
            co_return;
        // The clamp makes the last step land exactly: t of 0.98 plus a 0.05 frame is 1.03, which
        // gives f = 1.
        const float f = std::clamp(t / kFlightTime, 0.0f, 1.0f);
        remoteTrans->SetPosition(engine::Vector3::Lerp(startPos, targetTrans->Position(), f));
        remoteTrans->SetRotation(engine::Quaternion::Lerp(startRot, targetTrans->Rotation(), f));
        co_await engine::NextFrame();
    }
}

}  // namespace game
