/*
 * Moves the drone in fixed steps along the view of its own camera, but only while canControl is
 * set. StartEngine places the drone and tells the controls that it can be driven; StartControl and
 * FinishControl then open and close that gate together with the collider and the engine sound.
 * Player calls those two on a switch and writes currentspeed while the drone is driven, so a step
 * here flies at the last speed Player set. After a hand-back the LevelOut routine straightens the
 * camera over about a second, unless StartControl cancels it first.
 */
#include "core/player/DroneController.h"

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/IUIManager.h"
#include "core/PointManager.h"
#include "core/controls/CameraControl.h"
#include "core/controls/FixedJoystick.h"
#include "core/controls/InputControl.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"

namespace game {

using engine::Quaternion;

void DroneController::Describe(engine::TypeBuilder<DroneController>& t) {
    t.Field("cameracontrol", &DroneController::cameracontrol)
        .Field("audioSource", &DroneController::audioSource)
        .Field("speed", &DroneController::speed)
        .Field("currentspeed", &DroneController::currentspeed)
        .Field("characterController", &DroneController::characterController)
        .Field("isActive", &DroneController::isActive)
        .Field("animator", &DroneController::animator)
        .Field("inputControl", &DroneController::inputControl)
        .Field("moveDirection", &DroneController::moveDirection)
        .Field("cameraTransform", &DroneController::cameraTransform)
        .Field("radius", &DroneController::radius)
        .Field("max_AngleZ", &DroneController::max_AngleZ)
        .Field("canControl", &DroneController::canControl)
        .Method("StartEngine", &DroneController::StartEngine)
        .Method("StartControl", &DroneController::StartControl)
        .Method("FinishControl", &DroneController::FinishControl)
        .Method("SetRadius", &DroneController::SetRadius)
        .Method("ReSetRadius", &DroneController::ReSetRadius)
        .Method("SetActiveDrone", &DroneController::SetActiveDrone);
}

void DroneController::OnStart() {
    inputControl = IUIManager::calls->Controls();
    cameraTransform = &cameracontrol->GetTransform();
    characterController->radius = radius;
}

void DroneController::OnFixedUpdate() {
    if (!canControl) return;
    const FixedJoystick& stick = *inputControl->joystick;
    // The camera's forward keeps its pitch: pushing ahead while looking down flies down. No
    // inertia either: the drone stops the step the stick is let go.
    moveDirection = cameraTransform->Forward() * stick.Vertical() + GetTransform().Right() * stick.Horizontal();
    cameracontrol->tilting = stick.Horizontal();
    // The direction is not normalised, so the stick's deflection scales the speed: Vertical() at
    // 0.5 with a currentspeed of 10 flies 5 units per second.
    characterController->Move(moveDirection * currentspeed * engine::Time::DeltaTime());
}

void DroneController::StartEngine() {
    animator->SetTrigger(Constant::isActive);
    const engine::Transform& start = *PointManager::ins->droneStartPoint;
    GetTransform().SetPositionAndRotation(start.Position(), start.Rotation());
    inputControl->DroneControllable(true);
}

void DroneController::StartControl() {
    // Taken back within a second of giving it up: the level-out would fight the look control.
    StopRoutine(levelOut_);
    levelOut_ = {};
    characterController->SetEnabled(true);
    if (SoundOn()) {
        audioSource->loop = true;
        audioSource->Play();
    }
    canControl = true;
}

// A missing AudioManager counts as sound off. StartControl asks once, so a switch flipped in
// flight changes nothing here until the next StartControl.
bool DroneController::SoundOn() {
    const AudioManager* audio = AudioManager::ins.Get();
    return audio && audio->canPlaySound;
}

void DroneController::FinishControl() {
    characterController->SetEnabled(false);
    audioSource->Stop();
    levelOut_ = StartRoutine(LevelOut());
    canControl = false;
}

// Writes the collider only. The radius field keeps the default, which is what ReSetRadius goes
// back to.
void DroneController::SetRadius(float value) { characterController->radius = value; }

void DroneController::ReSetRadius() { characterController->radius = radius; }

void DroneController::SetActiveDrone(bool /*isActive*/) {
    animator->SetEnabled(true);
    animator->SetTrigger(Constant::isActive);
}

// Keeps the yaw read at the start and brings pitch and roll to zero. Each pass blends from the
// current rotation, not from the first one, so the turn speeds up: with frames of 0.25 s the
// weights 0.25, 0.5, 0.75 and 1 leave about 75, 37.5, 9.4 and 0 percent of the angle.
engine::Routine DroneController::LevelOut() {
    engine::Ref<engine::Transform> camera = &cameracontrol->GetTransform();
    const Quaternion target = Quaternion::Euler(0, camera->EulerAngles().y, 0);
    float elapsed = 0;
    while (elapsed < 1.0f) {
        elapsed += engine::Time::DeltaTime();
        camera->SetLocalRotation(Quaternion::Lerp(camera->LocalRotation(), target, elapsed));
        co_await engine::NextFrame();
    }
}

}  // namespace game
