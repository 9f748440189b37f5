/*
 * Lets the creature either chase the player or wander between waypoints, with CanAttack switching
 * between the two. Both keep their routine in routine_, so Stop and CanAttack can end either one.
 * A wander walks to one random point at a time, and on arrival starts a fresh wander for the next.
 * Clearing ismove ends it without a new goal.
 */
#include "characters/BrakkaControl.h"

#include "common/Constant.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavAgent.h"

namespace game {

namespace {
constexpr float kWanderCheck = 1.0f;
constexpr float kWanderReach = 1.0f;
}  // namespace

void BrakkaControl::Describe(engine::TypeBuilder<BrakkaControl>& t) {
    t.Field("isChase", &BrakkaControl::isChase);
    t.Field("canKillPLayer", &BrakkaControl::canKillPLayer);
    t.Method("Chase", &BrakkaControl::Chase);
    t.Method("CancelChase", &BrakkaControl::CancelChase);
    t.Method("Stop", &BrakkaControl::Stop);
    t.Method("CanAttack", &BrakkaControl::CanAttack);
    t.Method("RanDomMove", &BrakkaControl::RanDomMove);
    t.Method("RanDomPoint", &BrakkaControl::RanDomPoint);
    t.Method("KillPlayer", &BrakkaControl::KillPlayer);
    t.Method("PLayerShake", &BrakkaControl::PLayerShake);
    t.Method("ScreamSfx", &BrakkaControl::ScreamSfx);
}

// Overwrites any value the registered field held before, so the creature starts out able to kill.
void BrakkaControl::OnStart() { canKillPLayer = true; }

void BrakkaControl::Chase() { StartChase(isChase, routine_); }

// Only lowers the flag and leaves the routine alone, whereas Stop ends the routine and leaves the
// flag as it is.
void BrakkaControl::CancelChase() { isChase = false; }

void BrakkaControl::Stop() { StopIfRunning(routine_); }

// The old routine is stopped before the new one starts, so a chase and a wander do not steer the
// same agent together.
void BrakkaControl::CanAttack(bool _canKillPLayer) {
    canKillPLayer = _canKillPLayer;
    StopIfRunning(routine_);
    if (_canKillPLayer)
        Chase();
    else
        RanDomMove();
}

// Waypoint 0 is never a goal, so a wander needs one more.
bool BrakkaControl::CanWander() const {
    if (targetTransforms.size() >= 2) return true;
    engine::Log::Warning(DebugPath() + ": cannot wander with fewer than two waypoints");
    return false;
}

void BrakkaControl::RanDomMove() {
    if (!CanWander()) return;
    isRun = false;
    offset = 1.0f;
    currentSpeed = speed;
    agent->speed = speed;
    // The wander gives the agent a destination as soon as it starts, so the agent is enabled
    // first.
    if (!agent->Enabled()) agent->SetEnabled(true);
    routine_ = StartMove(Wander());
}

// Can be called by name as well as from Wander, so it checks the waypoint count itself. It only
// stores the point; Wander passes it to the agent. With two waypoints the goal is always index 1,
// and with more the same one may come up twice running.
void BrakkaControl::RanDomPoint() {
    if (!CanWander()) return;
    const int count = static_cast<int>(targetTransforms.size());
    const int index = engine::Random::Shared().Range(1, count);
    targetPoint = engine::At(targetTransforms, static_cast<size_t>(index))->Position();
}

engine::Routine BrakkaControl::Wander() {
    ismove = true;
    RanDomPoint();
    agent->SetDestination(targetPoint);
    while (ismove) {
        SetForward(1.0f);
        co_await engine::WaitForSeconds{kWanderCheck};
        // Cleared by a placement: the character stays where it was put.
        if (!ismove) co_return;
        // Tested once a second: at 0.8 from the goal the next wander starts, while at exactly 1.0
        // the creature keeps walking.
        if (engine::Vector3::Distance(GetTransform().Position(), targetPoint) < kWanderReach) {
            ismove = false;
            moveRoutine_ = {};  // this one ends here; the next goal gets its own routine
            // The new handle goes into routine_ as well, or Stop and CanAttack would hold the
            // wander that has just ended.
            routine_ = StartMove(Wander());
            co_return;
        }
    }
}

void BrakkaControl::KillPlayer() { KillIfArmed(canKillPLayer, 2.0f, routine_); }

void BrakkaControl::PLayerShake() {
    ShakePlayerCamera(2.0f);
    PlaySound(Constant::killplayer);
}

void BrakkaControl::ScreamSfx() { PlaySound(Constant::scream); }

}  // namespace game
