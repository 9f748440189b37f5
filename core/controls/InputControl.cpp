/*
 * Turns button presses into flags, panel switches and a sprint. Choosing the drone or walking goes
 * through SetControl, which swaps the panels before it tells the player. A sprint passes through
 * three calls: OnSprint asks for the advertisement, its callback runs Sprint, and TimeSprint then
 * updates the overlay until the share left is 0. The scene references are used without a test, so
 * they must be set before a call reaches them.
 */
#include "core/controls/InputControl.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/controls/FixedJoystick.h"
#include "core/controls/PickUp.h"
#include "core/player/Player.h"
#include "core/player/Teleport.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "services/ManagerAds.h"

namespace game {

void InputControl::Describe(engine::TypeBuilder<InputControl>& t) {
    t.Field("player", &InputControl::player)
        .Field("joystick", &InputControl::joystick)
        .Field("drone", &InputControl::drone)
        .Field("crossHair", &InputControl::crossHair)
        .Field("sprint", &InputControl::sprint)
        .Field("jump", &InputControl::jump)
        .Field("pickUp", &InputControl::pickUp)
        .Field("teleport", &InputControl::teleport)
        .Field("DissableSprint", &InputControl::DissableSprint)
        .Field("isJump", &InputControl::isJump)
        .Field("isSprint", &InputControl::isSprint)
        .Field("isSitdown", &InputControl::isSitdown)
        .Field("sprintFx", &InputControl::sprintFx)
        .Field("playerControl", &InputControl::playerControl)
        .Field("droneControl", &InputControl::droneControl)
        .Field("controlState", &InputControl::controlState)
        .Field("acceleration", &InputControl::acceleration)
        .Method("OnJump", &InputControl::OnJump)
        .Method("OnDrone", &InputControl::OnDrone)
        .Method("OnSprint", &InputControl::OnSprint)
        .Method("OnSitDown", &InputControl::OnSitDown)
        .Method("SetAcceleration", &InputControl::SetAcceleration)
        .Method("OnPlayerControl", &InputControl::OnPlayerControl)
        .Method("DroneControllable", &InputControl::DroneControllable)
        .Method("OnPickUp", &InputControl::OnPickUp)
        .Method("Sprint", &InputControl::Sprint)
        .Method("TimeSprint", &InputControl::TimeSprint);
}

void InputControl::OnJump(bool isActive) { isJump = isActive; }

void InputControl::OnDrone(bool isActive) {
    AudioManager::ins->PLaySound(std::string(Constant::click));
    SetControl(isActive ? ControlState::DroneControl : ControlState::PlayerControl);
}

void InputControl::OnSprint() {
    AudioManager::ins->PLaySound(std::string(Constant::click));
    // The facade is expected from the boot scene on; a missing one is logged by the button's
    // boundary like any other missing reference.
    engine::Ref<InputControl> self = this;
    ManagerAds::ins->ShowRewarded([self](bool) { self->Sprint(); });
}

// A toggle: each press reverses the last one, so the button passes no state.
void InputControl::OnSitDown() { isSitdown = !isSitdown; }

void InputControl::SetAcceleration(int i) { acceleration = static_cast<float>(i); }

void InputControl::SetControl(ControlState state) {
    controlState = state;
    // Both panels go off before one comes on, so the two are never left showing together,
    // whichever state was active before.
    playerControl->SetActive(false);
    droneControl->SetActive(false);
    switch (state) {
        case ControlState::DroneControl: droneControl->SetActive(true); break;
        case ControlState::PlayerControl: playerControl->SetActive(true); break;
        // Leaves before the player is told, though `controlState` already holds the new value.
        default: return;
    }
    player->ChangeState(state);
}

void InputControl::OnPlayerControl(bool isActive) {
    drone->SetActive(isActive);
    teleport->GetObject().SetActive(isActive);
    jump->SetActive(isActive);
}

// Unlike OnPlayerControl, leaves the jump button as it is.
void InputControl::DroneControllable(bool onControl) {
    drone->SetActive(onControl);
    teleport->GetObject().SetActive(onControl);
}

void InputControl::OnPickUp(bool isActive) { pickUp->GetObject().SetActive(isActive); }

void InputControl::Sprint() {
    // TimeSprint hides the overlay and the effect but does not clear `isSprint`, so the flag has
    // to be cleared separately before another sprint can start.
    if (isSprint) return;
    isSprint = true;
    sprintFx->SetActive(true);
    DissableSprint->GetObject().SetActive(true);
}

void InputControl::TimeSprint(float time) {
    DissableSprint->SetFillAmount(time);
    // A share of 0.25 sets the fill to a quarter and keeps the overlay and effect on. The test is
    // for equality, so a countdown that steps past zero, say to -0.01, must be clamped by the
    // caller or both stay visible.
    if (time == 0.0f) {
        DissableSprint->GetObject().SetActive(false);
        sprintFx->SetActive(false);
    }
}

}  // namespace game
