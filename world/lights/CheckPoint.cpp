/*
 * Turns a player's exit from the trigger volume into scene events, chosen by the side of the gate
 * on which the player stands at that moment.
 */
#include "world/lights/CheckPoint.h"

#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {
constexpr std::string_view kPlayerTag = "Player";
}

void CheckPoint::Describe(engine::TypeBuilder<CheckPoint>& t) {
    t.Field("done", &CheckPoint::done)
        .Field("enter", &CheckPoint::enter)
        .Field("exit", &CheckPoint::exit)
        .Field("isdone", &CheckPoint::isdone)
        .Method("SetDone", &CheckPoint::SetDone);
}

void CheckPoint::OnTriggerExit(engine::Collider& other) {
    if (!other.GetObject().CompareTag(kPlayerTag)) return;
    // Local space makes the test follow the gate's own rotation. A z of exactly 0 counts as the
    // back.
    const engine::Vector3 local = GetTransform().InverseTransformPoint(other.GetTransform().Position());
    if (local.z > 0) {
        enter.Raise();
        if (!isdone) {
            isdone = true;
            done.Raise();
        }
    } else {
        exit.Raise();
    }
}

}  // namespace game
