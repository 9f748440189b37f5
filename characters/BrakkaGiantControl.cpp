/*
 * Runs the giant's fight as a loop of turning, attacking and waiting, steered by two flags.
 * OnUpdate turns it while canRotate holds and starts an attack once it faces the target and
 * canAttack holds. The attack clears both flags; its own routine gives back turning and a separate
 * cooldown gives back attacking. Hits arrive through delayed routines that shut the attack down,
 * and CheckDame later either resumes the loop or ends it in IsDie.
 */
#include "characters/BrakkaGiantControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "characters/NpcLookAt.h"
#include "common/Constant.h"
#include "core/controls/CameraControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "core/sensors/Sensors.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "world/hazards/Laser.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kFacingAngle = 5.0f;
// Two rotations with a dot above this are about 0.16 degrees apart or less and count as equal,
// which also keeps a zero angle out of the division in OnUpdate.
constexpr float kSameRotationDot = 0.999999f;
// Below this horizontal reach the target is straight above or below: no way to face it better.
constexpr float kMinHorizontal = 1e-5f;
// Seconds the giant stays still after the beam goes off, before it may turn again.
constexpr float kLaserRest = 1.0f;
constexpr float kFireHitDelay = 1.0f;
constexpr float kElectricHitDelay = 0.2f;
constexpr float kDeathDelay = 2.0f;
constexpr float kKillCameraTime = 0.5f;
constexpr Vector3 kPunchShake{20.0f, 0.0f, 20.0f};
constexpr float kPunchShakeTime = 1.0f;
constexpr int kPunchShakeVibrato = 10;

// Prefers the controller's transform and falls back to the player's own when no controller is set.
const engine::Transform& PlayerBody() {
    const Player& player = *Player::ins;
    return player.playerController ? player.playerController->GetTransform() : player.GetTransform();
}
}  // namespace

void BrakkaGiantControl::Describe(engine::TypeBuilder<BrakkaGiantControl>& t) {
    t.Field("takeDameFire", &BrakkaGiantControl::takeDameFire)
        .Field("takeDameElectric", &BrakkaGiantControl::takeDameElectric)
        .Field("isDie", &BrakkaGiantControl::isDie)
        .Field("animator", &BrakkaGiantControl::animator)
        .Field("npcLookAt", &BrakkaGiantControl::npcLookAt)
        .Field("targetTrans", &BrakkaGiantControl::targetTrans)
        .Field("camPunchKillPlayer", &BrakkaGiantControl::camPunchKillPlayer)
        .Field("punchSensor", &BrakkaGiantControl::punchSensor)
        .Field("laser", &BrakkaGiantControl::laser)
        .Field("laserTarget", &BrakkaGiantControl::laserTarget)
        .Field("timePunch", &BrakkaGiantControl::timePunch)
        .Field("timeShootLaser", &BrakkaGiantControl::timeShootLaser)
        .Field("timeDeLayAttack", &BrakkaGiantControl::timeDeLayAttack)
        .Field("punchRange", &BrakkaGiantControl::punchRange)
        .Field("targetRot", &BrakkaGiantControl::targetRot)
        .Field("speedRotate", &BrakkaGiantControl::speedRotate)
        .Field("canRotate", &BrakkaGiantControl::canRotate)
        .Field("canAttack", &BrakkaGiantControl::canAttack)
        .Field("Hp", &BrakkaGiantControl::Hp)
        .Field("shockFx", &BrakkaGiantControl::shockFx)
        .Field("fireFx", &BrakkaGiantControl::fireFx)
        .Field("dir", &BrakkaGiantControl::dir)
        .Method("OnActive", &BrakkaGiantControl::OnActive)
        .Method("TakeDameFire", &BrakkaGiantControl::TakeDameFire)
        .Method("TakeDameElectric", &BrakkaGiantControl::TakeDameElectric)
        .Method("ShootLaser", &BrakkaGiantControl::ShootLaser)
        .Method("PunchCollision", &BrakkaGiantControl::PunchCollision)
        .Method("PunchKillPLayer", &BrakkaGiantControl::PunchKillPLayer)
        .Method("Rotation", &BrakkaGiantControl::Rotation)
        .Method("LookAt", &BrakkaGiantControl::LookAt)
        .Method("CheckDame", &BrakkaGiantControl::CheckDame)
        .Method("IsDie", &BrakkaGiantControl::IsDie);
}

void BrakkaGiantControl::OnUpdate() {
    if (!canRotate) return;
    engine::Transform& self = GetTransform();
    // Kept in a field because CheckCanAttack and Attack use this same frame's offset.
    dir = targetTrans->Position() - self.Position();
    const Vector3 flat{dir.x, 0.0f, dir.z};
    // Straight above or below there is no yaw to take: the giant keeps the one it has.
    const float yaw = flat.Magnitude() > kMinHorizontal ? Quaternion::LookRotation(dir, Vector3::Up()).EulerAngles().y
                                                        : self.EulerAngles().y;
    targetRot = Quaternion::Euler(0.0f, yaw, 0.0f);

    const Quaternion current = self.Rotation();
    // A quaternion and its negative are the same rotation, so the sign is dropped. The dot is the
    // cosine of half the angle: for a 90 degree turn it is 0.707, whose arc cosine of 45 degrees
    // is doubled back to 90.
    const float dot = std::fabs(Quaternion::Dot(current, targetRot));
    const float angle =
        dot > kSameRotationDot ? 0.0f : 2.0f * std::acos(std::min(dot, 1.0f)) * engine::Mathf::kRad2Deg;
    // The Slerp fraction is this frame's step over the angle left, which gives a steady speed. At
    // 100 degrees a second and a 0.02 s frame the step is 2 degrees, so with 90 left the fraction
    // is about 0.022. The cap at 1 prevents turning past the target.
    if (angle == 0.0f)
        self.SetRotation(targetRot);
    else
        self.SetRotation(
            Quaternion::Slerp(current, targetRot, std::min(1.0f, speedRotate * engine::Time::DeltaTime() / angle)));
    CheckCanAttack();
}

// Compares headings on the ground plane, so the target's height does not matter. A target straight
// above or below has no heading and counts as faced. The clamp keeps rounding from pushing the
// cosine out of range, where acos gives NaN.
void BrakkaGiantControl::CheckCanAttack() {
    const Vector3 forward = GetTransform().Forward();
    const Vector3 flat{dir.x, 0.0f, dir.z};
    const float lengths = forward.Magnitude() * flat.Magnitude();
    const float angle =
        lengths < 1e-15f
            ? 0.0f
            : std::acos(std::clamp(Vector3::Dot(forward, flat) / lengths, -1.0f, 1.0f)) * engine::Mathf::kRad2Deg;
    // Clearing canRotate also stops these checks, since OnUpdate returns early. The next attack
    // therefore needs both flags back: with timePunch 1 and timeDeLayAttack 3, the giant turns
    // again after 1 s but strikes no sooner than 3 s.
    if (angle < kFacingAngle && canAttack) {
        canRotate = false;
        canAttack = false;
        Attack();
    }
}

void BrakkaGiantControl::Attack() {
    // The reach is measured on the full offset, height included, unlike the facing test.
    if (dir.Magnitude() <= punchRange)
        StartPunch();
    else
        StartShootLaser();
    // The old timer goes first, so that it cannot re-arm the giant early during the new attack.
    StopRoutine(cooldown_);
    cooldown_ = StartRoutine(Cooldown());
}

// The wait counts from the start of the attack, not from its end.
engine::Routine BrakkaGiantControl::Cooldown() {
    co_await engine::WaitForSeconds{timeDeLayAttack};
    canAttack = true;
}

// The sensor stays on until PunchCollision or StopAttacks switches it off; the Punch routine only
// gives back turning.
void BrakkaGiantControl::StartPunch() {
    punchSensor->GetObject().SetActive(true);
    animator->SetInteger(Constant::AttackType, 0);
    animator->SetTrigger(Constant::IsAttack);
    StopRoutine(attack_);
    attack_ = StartRoutine(Punch());
}

engine::Routine BrakkaGiantControl::Punch() {
    co_await engine::WaitForSeconds{timePunch};
    canRotate = true;
}

void BrakkaGiantControl::StartShootLaser() {
    // The aim is fixed here, at the start of the animation. ShootLaser reads this point later, so
    // a player who has moved since is not followed.
    laserTarget->SetPosition(PlayerBody().Position());
    animator->SetInteger(Constant::AttackType, 1);
    animator->SetTrigger(Constant::IsAttack);
    StopRoutine(attack_);
    attack_ = StartRoutine(LaserShot());
}

// Switches off the beam that ShootLaser turned on. With timeShootLaser at 2, the beam ends at 2 s
// and turning resumes at 3 s.
engine::Routine BrakkaGiantControl::LaserShot() {
    co_await engine::WaitForSeconds{timeShootLaser};
    laser->SetActive(false);
    co_await engine::WaitForSeconds{kLaserRest};
    canRotate = true;
}

// Switching off leaves canAttack as it is while cancelling the cooldown that would restore it, so
// a giant stopped in mid-cooldown attacks again only after OnActive(true) or CheckDame.
void BrakkaGiantControl::OnActive(bool isActive) {
    canRotate = isActive;
    if (isActive) {
        canAttack = true;
        return;
    }
    StopAttacks();
}

void BrakkaGiantControl::StopAttacks() {
    StopRoutine(cooldown_);
    cooldown_ = {};
    // A stunned, dead or victorious giant must not be set turning again by its attack's timer.
    StopRoutine(attack_);
    attack_ = {};
    laser->SetActive(false);
    punchSensor->GetObject().SetActive(false);
}

void BrakkaGiantControl::FadeLookAt() { npcLookAt->CanLookAt(false); }

// The gaze drops at once, but the stun waits for the routine. That routine's handle is not kept,
// so StopAttacks does not cancel it.
void BrakkaGiantControl::TakeDameFire() {
    StartRoutine(FireHit());
    FadeLookAt();
}

void BrakkaGiantControl::TakeDameElectric() {
    StartRoutine(ElectricHit());
    FadeLookAt();
}

// A hit still on its way when the player dies lands on nothing: the fight is over.
engine::Routine BrakkaGiantControl::FireHit() {
    co_await engine::WaitForSeconds{kFireHitDelay};
    if (Player::Dead()) co_return;
    takeDameFire.Raise();
    // Ends the current attack before the stun animation, so no attack timer sets the giant turning
    // in the middle of it.
    OnActive(false);
    animator->SetInteger(Constant::ActionType, 1);
    animator->SetTrigger(Constant::IsAction);
    fireFx->Play();
}

engine::Routine BrakkaGiantControl::ElectricHit() {
    co_await engine::WaitForSeconds{kElectricHitDelay};
    if (Player::Dead()) co_return;
    takeDameElectric.Raise();
    OnActive(false);
    animator->SetInteger(Constant::ActionType, 0);
    animator->SetTrigger(Constant::IsAction);
    shockFx->Play();
}

// Turns the laser towards the stored point before switching it on, so the beam does not appear at
// its previous angle.
void BrakkaGiantControl::ShootLaser() {
    laser->GetTransform().LookAt(laserTarget->Position());
    laser->SetActive(true);
}

void BrakkaGiantControl::PunchCollision() {
    Player::ins->playerController->cameracontrol->ShakeCam(kPunchShake, kPunchShakeTime, kPunchShakeVibrato);
    AudioManager::ins->PLaySound(std::string(Constant::fall));
    // Closes the window that StartPunch opened, so the sensor is off once the blow has landed.
    punchSensor->GetObject().SetActive(false);
}

void BrakkaGiantControl::PunchKillPLayer() {
    // Like every other kill: a dead player is not taken again, nor the camera moved.
    if (Player::Dead()) return;
    animator->SetTrigger(Constant::IsAttack);
    Player::ins->IsDie(kDeathDelay);
    engine::Transform& camera = Player::ins->playerController->cameracontrol->GetTransform();
    engine::Tweens::Move(camera, camPunchKillPlayer->Position(), kKillCameraTime);
    engine::Tweens::Rotate(camera, camPunchKillPlayer->EulerAngles(), kKillCameraTime, engine::RotateMode::Shortest);
    // Also stops the punch's own timer, which would otherwise turn the giant again after the kill.
    OnActive(false);
}

void BrakkaGiantControl::Rotation() { canRotate = true; }

void BrakkaGiantControl::LookAt(bool canlookat) { npcLookAt->CanLookAt(canlookat); }

// Takes one point, then resumes or ends the fight: from 2, the first call leaves 1 and the giant
// goes on, the second leaves 0 and it dies.
void BrakkaGiantControl::CheckDame() {
    --Hp;
    if (Hp <= 0) {
        IsDie();
        return;
    }
    canRotate = true;
    // Must be set here, because the stun cancelled the cooldown; with canRotate alone the giant
    // could turn but not attack.
    canAttack = true;
    npcLookAt->CanLookAt(true);
}

void BrakkaGiantControl::IsDie() {
    // A dead giant turns and attacks no more, whatever was under way.
    canRotate = false;
    StopAttacks();
    animator->SetTrigger(Constant::IsDie);
    // Raised last, so listeners find the giant already stopped.
    isDie.Raise();
}

}  // namespace game
