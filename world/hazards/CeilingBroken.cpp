/*
 * Drops a ceiling piece from above the player and can set it up again. KillPlayer starts the
 * death, turns the camera, places the body and releases it, then calls Broken for the lamp, the
 * sound and the breakage. PLayerShake makes the piece solid and sets the death animation. TurnBack
 * reverses the changes to the body, collider, sensor and lamp.
 */
#include "world/hazards/CeilingBroken.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/controls/CameraControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "core/sensors/Sensors.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "world/breakables/Broken.h"

namespace game {

void CeilingBroken::Describe(engine::TypeBuilder<CeilingBroken>& t) {
    t.Field("rb", &CeilingBroken::rb)
        .Field("broken", &CeilingBroken::broken)
        .Field("m_collider", &CeilingBroken::m_collider)
        .Field("sensor", &CeilingBroken::sensor)
        .Field("light", &CeilingBroken::light)
        .Method("KillPlayer", &CeilingBroken::KillPlayer)
        .Method("Broken", &CeilingBroken::Broken)
        .Method("PLayerShake", &CeilingBroken::PLayerShake)
        .Method("TurnBack", &CeilingBroken::TurnBack);
}

void CeilingBroken::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) KillPlayer();
}

void CeilingBroken::KillPlayer() {
    Player& player = *Player::ins;
    player.IsDie(3.0f);
    engine::Tweens::LocalRotate(player.playerController->cameracontrol->GetTransform(), {-90, 0, 0}, 0.5f,
                                engine::RotateMode::Shortest);
    const engine::Vector3 above = player.playerController->GetTransform().Position();
    // Takes x and z from the player and height from this object: a player at (4, 0, 7) under a
    // ceiling at height 5 puts the body at (4, 5, 7).
    rb->GetTransform().SetPosition({above.x, GetTransform().Position().y, above.z});
    // Released only after it is placed, so physics takes over from the spot above the player.
    rb->isKinematic = false;
    Broken();
}

void CeilingBroken::Broken() {
    StartRoutine(Lamp());
    AudioManager::ins->PLaySound(std::string(Constant::fall));
    broken->BreakIt();
}

// Runs beside the fall: dark at once, lit at 0.3 seconds, dark again at 1.3, when the camera
// shakes. It leaves the lamp off, and TurnBack lights it.
engine::Routine CeilingBroken::Lamp() {
    light->SetActive(false);
    co_await engine::WaitForSeconds(0.3f);
    light->SetActive(true);
    co_await engine::WaitForSeconds(1.0f);
    light->SetActive(false);
    Player::ins->playerController->cameracontrol->ShakeCam({20, 0, 20}, 2.0f, 15);
}

void CeilingBroken::PLayerShake() {
    // As a trigger the collider lets bodies through; from here it blocks them.
    m_collider->isTrigger = false;
    sensor->SetEnabled(false);
    Player::ins->playerController->animator->SetBool(Constant::IsDie, true);
    AudioManager::ins->PLaySound(std::string(Constant::laserhit));
}

void CeilingBroken::TurnBack() {
    // At rest before it turns kinematic: a kinematic body ignores velocity writes.
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
    rb->isKinematic = true;
    m_collider->isTrigger = true;
    sensor->SetEnabled(true);
    // KillPlayer moved the body in world space; its rest pose is its parent's origin, unrotated,
    // so local values restore it wherever the parent stands.
    rb->GetTransform().SetLocalPosition({});
    rb->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    light->SetActive(true);
    broken->TurnBack();
}

}  // namespace game
