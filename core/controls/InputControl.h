#pragma once
// The hub of a chapter's on-screen controls: the joystick, the buttons, the jump and sprint flags
// the bodies read, the walking or drone panel, and the paid sprint with its countdown.
#include "common/ControlState.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Image;
}

namespace game {

class Player;
class FixedJoystick;
class PickUp;
class Teleport;

class InputControl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<InputControl>& t);

    // Button operations, bound in the scene.
    void OnJump(bool isActive);
    void OnDrone(bool isActive);
    // A sprint costs a rewarded advertisement.
    void OnSprint();
    void OnSitDown();
    void SetAcceleration(int i);

    // Shows the panel of `controlState` and hands the switch to the player; a value outside the
    // enumeration leaves both panels hidden.
    void SetControl(ControlState controlState);
    // The drone, teleport and jump buttons together.
    void OnPlayerControl(bool isActive);
    // The drone and teleport buttons.
    void DroneControllable(bool onControl);
    void OnPickUp(bool isActive);
    // Does nothing while a sprint runs: a second reward does not extend it.
    void Sprint();
    // The share of the sprint left; only exactly 0 ends the countdown.
    void TimeSprint(float time);

    engine::Ref<Player> player;
    engine::Ref<FixedJoystick> joystick;
    engine::Ref<engine::Object> drone;
    engine::Ref<engine::Object> crossHair;
    engine::Ref<engine::Object> sprint;
    engine::Ref<engine::Object> jump;
    engine::Ref<PickUp> pickUp;
    engine::Ref<Teleport> teleport;
    engine::Ref<engine::Image> DissableSprint;
    bool isJump = false;
    bool isSprint = false;
    bool isSitdown = false;
    engine::Ref<engine::Object> sprintFx;
    engine::Ref<engine::Object> playerControl;
    engine::Ref<engine::Object> droneControl;
    ControlState controlState = ControlState::PlayerControl;
    float acceleration = 0.0f;
};

}  // namespace game
