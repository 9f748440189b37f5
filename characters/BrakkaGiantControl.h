#pragma once
// The giant creature of chapter 4's last fight: stands in place, turns towards its target and,
// once facing it, punches when near or fires its laser otherwise, then waits out a cooldown.
// Fire and electric hits stun it; each completed stun costs a hit point.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class NpcLookAt;
class Sensor;
class Laser;

class BrakkaGiantControl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<BrakkaGiantControl>& t);

    void OnUpdate() override;

    void OnActive(bool isActive);
    void TakeDameFire();
    void TakeDameElectric();

    // Animation and scene events.
    void ShootLaser();
    void PunchCollision();
    void PunchKillPLayer();
    void Rotation();
    void LookAt(bool canlookat);
    void CheckDame();

    void IsDie();

    engine::SceneEvent takeDameFire;
    engine::SceneEvent takeDameElectric;
    engine::SceneEvent isDie;
    engine::Ref<engine::Animator> animator;
    engine::Ref<NpcLookAt> npcLookAt;
    engine::Ref<engine::Transform> targetTrans;
    engine::Ref<engine::Transform> camPunchKillPlayer;
    engine::Ref<Sensor> punchSensor;
    engine::Ref<Laser> laser;
    engine::Ref<engine::Transform> laserTarget;
    float timePunch = 0.0f;
    float timeShootLaser = 0.0f;
    float timeDeLayAttack = 0.0f;
    float punchRange = 0.0f;
    engine::Quaternion targetRot{0.0f, 0.0f, 0.0f, 0.0f};
    float speedRotate = 100.0f;
    bool canRotate = false;
    bool canAttack = true;
    int Hp = 2;
    engine::Ref<engine::ParticleSystem> shockFx;
    engine::Ref<engine::ParticleSystem> fireFx;
    engine::Vector3 dir{};

private:
    void CheckCanAttack();
    void Attack();
    void StartPunch();
    void StartShootLaser();
    // Ends whatever attack is under way: the cooldown, the punch or laser routine, the beam and
    // the punch sensor.
    void StopAttacks();
    void FadeLookAt();

    engine::Routine Cooldown();
    engine::Routine Punch();
    engine::Routine LaserShot();
    engine::Routine FireHit();
    engine::Routine ElectricHit();

    engine::RoutineHandle cooldown_;
    engine::RoutineHandle attack_;
};

}  // namespace game
