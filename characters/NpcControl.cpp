/*
 * Moves a character with routines and keeps the animator's Forward value in step with its motion.
 * A move request copies a waypoint's pose into targetPoint and targetRot, then redirects the
 * running walk or starts a new one; on arrival the walk either stops or hands over to a turn.
 * Clearing ismove is the signal that ends a walk at its next resume. The chase helpers work on a
 * flag and a routine handle passed in by the caller, so a chase runs apart from moveRoutine_ while
 * driving the same agent and animator.
 */
#include "characters/NpcControl.h"

#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/controls/CameraControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Engine.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavAgent.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {
constexpr float kArrivalDistance = 0.5f;
constexpr float kChaseInterval = 0.5f;
constexpr float kKillCameraTime = 0.5f;
constexpr engine::Vector3 kShakeStrength{15.0f, 0.0f, 15.0f};
constexpr int kShakeVibrato = 10;

// Height is left out, so a waypoint above or below the character's origin can still be reached:
// 0.3 apart in x and 0.4 in z gives 0.5, whatever the y values are.
float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

void NpcControl::Describe(engine::TypeBuilder<NpcControl>& t) {
    t.Field("animator", &NpcControl::animator);
    t.Field("speed", &NpcControl::speed);
    t.Field("speedRun", &NpcControl::speedRun);
    t.Field("currentSpeed", &NpcControl::currentSpeed);
    t.Field("turnCalmVelocity", &NpcControl::turnCalmVelocity);
    t.Field("agent", &NpcControl::agent);
    t.Field("targetTransforms", &NpcControl::targetTransforms);
    t.Field("camKillPlayerTrans", &NpcControl::camKillPlayerTrans);
    t.Field("targetPoint", &NpcControl::targetPoint);
    t.Field("targetRot", &NpcControl::targetRot);
    t.Field("offset", &NpcControl::offset);
    t.Field("isRun", &NpcControl::isRun);
    t.Field("ismove", &NpcControl::ismove);
    t.Field("isrotation", &NpcControl::isrotation);
    t.Method("SetPosition", &NpcControl::SetPosition);
    t.Method("SetSpeed", &NpcControl::SetSpeed);
    t.Method("SakeCamPlayer", &NpcControl::SakeCamPlayer);
}

bool NpcControl::Running(engine::RoutineHandle handle) {
    return handle && engine::Engine::Current().Routines().IsRunning(handle);
}

void NpcControl::StopIfRunning(engine::RoutineHandle& handle) {
    StopRoutine(handle);  // a finished or unset handle is ignored
    handle = {};
}

bool NpcControl::IsWalking() const { return ismove && Running(moveRoutine_); }

void NpcControl::SetForward(float value) { animator->SetFloat(Constant::Forward, value); }

// The pose is copied, so a waypoint that moves later does not shift a walk already under way.
void NpcControl::TakeWaypoint(int index) {
    engine::Transform& waypoint = *engine::At(targetTransforms, static_cast<size_t>(index));
    targetPoint = waypoint.Position();
    targetRot = waypoint.Rotation();
}

engine::RoutineHandle NpcControl::StartMove(engine::Routine routine) {
    // A routine left over from a placement in this same frame would wake up walking again.
    StopIfRunning(moveRoutine_);
    moveRoutine_ = StartRoutine(std::move(routine));
    return moveRoutine_;
}

void NpcControl::WalkOrRetarget() {
    // Walk reads targetPoint afresh every frame, so a running walk needs only the new destination.
    // The agent's speed is not touched on this path.
    if (IsWalking()) {
        agent->SetDestination(targetPoint);
        return;
    }
    // Raised before the routine starts, because Walk ends as soon as it finds the flag down.
    ismove = true;
    agent->SetDestination(targetPoint);
    // Refused on a hidden character: nothing walks, so nothing may claim a walk is under way.
    if (!StartMove(Walk())) ismove = false;
}

void NpcControl::MoveToTarget(int _index, bool _isrotation) {
    TakeWaypoint(_index);
    agent->SetEnabled(true);
    isrotation = _isrotation;
    WalkOrRetarget();
}

void NpcControl::MoveToTarget(int _index, float _waittime, bool _isrotation) {
    agent->SetEnabled(true);
    // The turn setting changes at once, but the waypoint is taken only after the wait. A walk
    // already under way keeps its old target until then and follows the new setting if it arrives
    // first.
    isrotation = _isrotation;
    StartRoutine(DelayedMove(_index, _waittime));
}

engine::Routine NpcControl::DelayedMove(int index, float waittime) {
    co_await engine::WaitForSeconds{waittime};
    TakeWaypoint(index);
    WalkOrRetarget();
}

void NpcControl::SetPosition(int index) {
    // A walk still waiting for its next frame finds the flag down and ends before it writes
    // Forward again, so the 0 set below stays.
    ismove = false;
    SetForward(0.0f);
    if (agent) agent->SetEnabled(false);
    TakeWaypoint(index);
    GetTransform().SetPositionAndRotation(targetPoint, targetRot);
}

void NpcControl::SetSpeed() {
    // offset is the Forward value of the gait. With the default speeds a walk gives 1.0 at speed
    // 5.0 and a run 1.5 at speed 7.5, so blend and speed grow by the same factor.
    offset = isRun ? 1.5f : 1.0f;
    currentSpeed = isRun ? speedRun : speed;
}

void NpcControl::SakeCamPlayer() { ShakePlayerCamera(2.0f); }

engine::Routine NpcControl::Walk() {
    // The run flag counts only when a walk begins.
    SetSpeed();
    agent->speed = currentSpeed;
    for (;;) {
        if (!ismove) co_return;
        SetForward(offset);
        if (HorizontalDistance(GetTransform().Position(), targetPoint) < kArrivalDistance) break;
        co_await engine::NextFrame();
    }
    ismove = false;
    if (isrotation)
        StartRoutine(Turn());
    else
        SetForward(0.0f);
}

engine::Routine NpcControl::Turn() {
    float t = 0.0f;
    const engine::Quaternion start = GetTransform().Rotation();
    for (;;) {
        // turnCalmVelocity is the length of the turn in seconds. At 0 this check ends the turn
        // before anything is divided by it, and the rotation stays as it was. At 1.0, a quarter of
        // a second in, the rotation is a quarter of the way and Forward is 0.75.
        if (t >= turnCalmVelocity) {
            SetForward(0.0f);
            co_return;
        }
        t += engine::Time::DeltaTime();
        // Read each frame: a new walk during the turn turns towards its own waypoint.
        GetTransform().SetRotation(engine::Quaternion::Lerp(start, targetRot, t / turnCalmVelocity));
        SetForward(1.0f - t / turnCalmVelocity);
        co_await engine::NextFrame();
    }
}

void NpcControl::StartChase(bool& chasing, engine::RoutineHandle& routine) {
    isRun = true;
    chasing = true;
    // Needs isRun set first and must come before the loop starts, since the loop copies
    // currentSpeed into the agent once.
    SetSpeed();
    if (!agent->Enabled()) agent->SetEnabled(true);
    StopIfRunning(routine);
    routine = StartRoutine(ChaseLoop(chasing));
}

// `chasing` is held by reference across every wait, so it must outlive the routine. The owner ends
// the chase by clearing it, which is noticed at the next wake-up, up to half a second later.
engine::Routine NpcControl::ChaseLoop(const bool& chasing) {
    agent->speed = currentSpeed;
    for (;;) {
        if (!chasing) {
            agent->speed = 0.0f;
            agent->SetEnabled(false);
            SetForward(0.0f);
            co_return;
        }
        // The player is where its walking body is: the player object itself may sit apart from it.
        const Player& player = *Player::ins;
        const engine::Transform& at =
            player.playerController ? player.playerController->GetTransform() : player.GetTransform();
        agent->SetDestination(at.Position());
        SetForward(offset);
        co_await engine::WaitForSeconds{kChaseInterval};
    }
}

void NpcControl::KillIfArmed(bool& canKill, float deathDelay, engine::RoutineHandle& routine) {
    if (!canKill || Player::Dead()) return;
    // The loop goes first: left running, it would set Forward again after the kill. Stopped this
    // way it skips its own ending, so the agent and Forward are shut down here.
    StopIfRunning(routine);
    agent->SetEnabled(false);
    AttackPlayer(deathDelay);
    SetForward(0.0f);
    PullInPlayerCamera();
    canKill = false;
}

void NpcControl::ShakePlayerCamera(float duration) {
    Player::ins->playerController->cameracontrol->ShakeCam(kShakeStrength, duration, kShakeVibrato);
}

void NpcControl::PlaySound(std::string_view name) { AudioManager::ins->PLaySound(std::string(name)); }


void NpcControl::AttackPlayer(float deathDelay) {
    animator->SetTrigger(Constant::IsAttack);
    Player::ins->IsDie(deathDelay);
}

void NpcControl::PullInPlayerCamera() {
    engine::Transform& camera = Player::ins->playerController->cameracontrol->GetTransform();
    engine::Transform& pose = *camKillPlayerTrans;
    engine::Tweens::Move(camera, pose.Position(), kKillCameraTime);
    // Shortest takes the near way round: from 350 to 10 degrees is a turn of 20, not 340.
    engine::Tweens::Rotate(camera, pose.EulerAngles(), kKillCameraTime, engine::RotateMode::Shortest);
}

}  // namespace game
