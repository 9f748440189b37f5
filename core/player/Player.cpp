/*
 * Decides which body the input drives, the walking one or the drone, and keeps colliders, hands,
 * buttons and look camera in step with that choice. controlState names the driven body: IsControl
 * and OnUpdate branch on it, and ChangeState rewrites it once the switch is done. Each frame the
 * driven body gets its speed, and the walking one also its input and ground probe; the bodies then
 * move themselves in their own fixed steps. Death freezes control behind the isDie flag until
 * Revive gives it back.
 */
#include "core/player/Player.h"

#include "core/IUIManager.h"
#include "platform/Log.h"

#include <string>

#include "common/Constant.h"
#include "core/GameManager.h"
#include "core/controls/CameraControl.h"
#include "core/controls/CameraControllerManager.h"
#include "core/controls/InputControl.h"
#include "core/player/DroneController.h"
#include "core/player/PlayerController.h"
#include "core/player/PlayerItem.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kSprintFactor = 1.5f;
constexpr float kStartMaxVerticalAngle = 85.0f;
constexpr float kJumpFurtherMultiplier = 2.0f;
// Seconds that the jump reward lasts before ResetMultiplier ends it.
constexpr float kJumpFurtherSeconds = 10.0f;
}  // namespace

// IsDie is overloaded, so the cast picks the version with the delay for registration.
void Player::Describe(engine::TypeBuilder<Player>& t) {
    t.Field("controlState", &Player::controlState)
        .Field("inputControl", &Player::inputControl)
        .Field("cameraController", &Player::cameraController)
        .Field("playerController", &Player::playerController)
        .Field("droneController", &Player::droneController)
        .Field("playerItem", &Player::playerItem)
        .Field("isDie", &Player::isDie)
        .Field("timeSprint", &Player::timeSprint)
        .Field("time", &Player::time)
        .Method("IsControl", &Player::IsControl)
        .Method("CamControl", &Player::CamControl)
        .Method("IsDie", static_cast<void (Player::*)(float)>(&Player::IsDie))
        .Method("Revive", &Player::Revive)
        .Method("X2Speed", &Player::X2Speed)
        .Method("JumpFurther", &Player::JumpFurther)
        .Method("SetCamInput", &Player::SetCamInput)
        .Method("SetMaxVerticalAngle", &Player::SetMaxVerticalAngle);
}

void Player::OnCreate() { ins = this; }

// Can run before OnStart has filled inputControl, which works because IsControl does not use that
// field.
void Player::OnEnable() { IsControl(true); }

void Player::OnStart() {
    inputControl = playerController->inputControl;
    // Repeats the call from OnEnable: if GameManager::ins was still empty then, the camera manager
    // is picked up now.
    IsControl(true);
    playerController->cameracontrol->maxVerticalAngle = kStartMaxVerticalAngle;
    ApplyStartState();
}

// ChangeState returns at once when asked for the state already held, so the state set in the scene
// needs this separate path to take effect. Nothing has been driven yet, hence no FinishControl for
// the drone.
void Player::ApplyStartState() {
    if (controlState == ControlState::DroneControl) {
        droneController->StartControl();
        ShowHands(false);
        droneController->canControl = true;
        inputControl->OnPlayerControl(false);
        UseCamera(*droneController->cameracontrol);
    } else if (controlState == ControlState::PlayerControl) {
        inputControl->OnPlayerControl(true);
        ShowHands(true);
        playerController->canControl = true;
        playerController->characterController->SetEnabled(true);
        UseCamera(*playerController->cameracontrol);
    }
}

void Player::ShowHands(bool show) { playerItem->handTransforms->GetObject().SetActive(show); }

// Looks the manager up only while the reference is empty, whereas IsControl refreshes it on every
// call.
void Player::UseCamera(CameraControl& camera) {
    if (!cameraController && GameManager::ins) cameraController = GameManager::ins->cameraController;
    cameraController->ChangeCamera(&camera);
}

// Touches only the body named by controlState; the other keeps its flag and collider. Without a
// GameManager the last known camera manager is used, and with none at all the look is skipped.
void Player::IsControl(bool iscontrol) {
    if (GameManager::ins) cameraController = GameManager::ins->cameraController;
    if (controlState == ControlState::PlayerControl) {
        playerController->canControl = iscontrol;
        playerController->characterController->SetEnabled(iscontrol);
        // GroundMove no longer writes this value once canControl is off, so without the reset the
        // walk animation would keep its last speed.
        if (!iscontrol) playerController->animator->SetFloat(std::string(Constant::Forward), 0.0f);
    } else if (controlState == ControlState::DroneControl) {
        droneController->canControl = iscontrol;
        droneController->characterController->SetEnabled(iscontrol);
    }
    if (cameraController) cameraController->cancontrol = iscontrol;
}

void Player::CamControl(bool iscontrol) {
    if (cameraController) cameraController->cancontrol = iscontrol;
}

// Asking for the current state does nothing, so the engine sound and the level-out are not
// restarted by a repeated request.
void Player::ChangeState(ControlState state) {
    if (state == controlState) return;
    if (state == ControlState::DroneControl) {
        droneController->StartControl();
        ShowHands(false);
        // The walking body's collider stays on: it keeps standing where it was left.
        playerController->canControl = false;
        playerController->animator->SetFloat(std::string(Constant::Forward), 0.0f);
        inputControl->OnPlayerControl(false);
        UseCamera(*droneController->cameracontrol);
    } else if (state == ControlState::PlayerControl) {
        inputControl->OnPlayerControl(true);
        ShowHands(true);
        playerController->canControl = true;
        playerController->characterController->SetEnabled(true);
        droneController->FinishControl();
        UseCamera(*playerController->cameracontrol);
    }
    // Written last: code called during the switch still reads the old state.
    controlState = state;
}

void Player::OnUpdate() {
    if (controlState == ControlState::DroneControl) {
        DroneController& drone = *droneController;
        // Recomputed every frame, so a sprint that ends drops the speed on the next update: a
        // drone speed of 10 becomes 15 while sprinting and then 10 again.
        drone.currentspeed = inputControl->isSprint ? drone.speed * kSprintFactor : drone.speed;
    } else if (controlState == ControlState::PlayerControl) {
        playerController->UpdateController();
    }
    // Runs after the speed was chosen, so the frame in which the sprint expires is still a fast
    // one.
    SprintClock();
}

// Counts the sprint up in time and reports the share that is left: with timeSprint at 15, three
// seconds in gives 1 - 3/15 = 0.8.
void Player::SprintClock() {
    InputControl& input = *inputControl;
    if (!input.isSprint) {
        // The clock is cleared only by an update that finds the flag off. X2Speed drops the flag
        // and restarts the sprint within one call, so that drop is not seen here.
        time = 0;
        return;
    }
    time += engine::Time::DeltaTime();
    input.TimeSprint(1.0f - time / timeSprint);
    if (time >= timeSprint) {
        input.isSprint = false;
        // The last step usually overshoots, for example 15.03 s gives a share of -0.002, so the
        // display is set to exactly zero.
        input.TimeSprint(0.0f);
    }
}

void Player::IsDie() { IsDie(0.0f); }

void Player::IsDie(float timeDelay) {
    // Hazards and attackers can all fire on one death; only the first one runs it.
    if (isDie) return;
    // Set before anything else is called, so a death reported from inside these calls returns at
    // the check above.
    isDie = true;
    engine::Log::Debug("player: died");
    playerController->animator->SetFloat(std::string(Constant::Forward), 0.0f);
    // The walking controls are requested before control is taken away, because IsControl freezes
    // whichever body controlState names at that moment.
    inputControl->SetControl(ControlState::PlayerControl);
    IsControl(false);
    IUIManager::calls->OnDead(true, timeDelay);
}

// Gives back control and resets the camera and the animator where the body stands; moving it to a
// respawn point is left to the caller. isDie is cleared last, so Dead() stays true until the reset
// is through.
void Player::Revive() {
    engine::Log::Debug("player: revived");
    IsControl(true);
    CameraControl& camera = *playerController->cameracontrol;
    camera.GetTransform().SetLocalPosition({0, playerController->height, 0});
    camera.GetTransform().SetLocalRotation(Quaternion::Identity());
    camera.StopShakeCam();
    engine::Animator& animator = *playerController->animator;
    animator.SetBool(std::string(Constant::IsDie), false);
    animator.Play(std::string(Constant::OnGround));
    isDie = false;
}

// Shared by the four public teleports. A null rot keeps the body's present rotation; the pointer
// is used only during the call.
void Player::Teleport(engine::CharacterController& collider, engine::Transform& body, Vector3 pos,
                      const Quaternion* rot) {
    // A position write sticks, so one pass is enough: re-reading until it matches could spin
    // forever on a body that something else holds. The collider comes back on even if it was
    // off before (a frozen player, a parked drone).
    collider.SetEnabled(false);
    if (rot)
        body.SetPositionAndRotation(pos, *rot);
    else
        body.SetPosition(pos);
    collider.SetEnabled(true);
}

void Player::PlayerTeleport(Vector3 pos, Quaternion rot) {
    Teleport(*playerController->characterController, playerController->GetTransform(), pos, &rot);
}

void Player::PlayerTeleport(Vector3 pos) {
    Teleport(*playerController->characterController, playerController->GetTransform(), pos, nullptr);
}

void Player::DroneTeleport(Vector3 pos, Quaternion rot) {
    Teleport(*droneController->characterController, droneController->GetTransform(), pos, &rot);
}

void Player::DroneTeleport(Vector3 pos) {
    Teleport(*droneController->characterController, droneController->GetTransform(), pos, nullptr);
}

void Player::X2Speed() {
    // Restarts the flag and the effect only: a running sprint keeps its remaining time.
    inputControl->isSprint = false;
    inputControl->Sprint();
}

// GroundMove applies the multiplier to steering in the air only, so the jump goes further but not
// higher: a currentspeed of 7.5 becomes 15 while airborne.
void Player::JumpFurther() {
    playerController->multiplier = kJumpFurtherMultiplier;
    StartRoutine(ResetMultiplier());
}

engine::Routine Player::ResetMultiplier() {
    co_await engine::WaitForSeconds{kJumpFurtherSeconds};
    // Deliberately 1, not the value before the reward.
    playerController->multiplier = 1.0f;
}

void Player::SetCamInput(float value) {
    CameraControl& camera = *playerController->cameracontrol;
    camera.verticalAngle = value;
    camera.horizontalAngle = value;
}

// The target holds Euler angles, not a point to look at. Control goes first so that the touch look
// does not turn the camera away again, and it stays off until someone calls IsControl(true).
void Player::LookDirection(Vector3 target) {
    IsControl(false);
    playerController->cameracontrol->GetTransform().SetEulerAngles(target);
}

void Player::SetMaxVerticalAngle(float value) { playerController->cameracontrol->maxVerticalAngle = value; }

}  // namespace game
