#pragma once
// The scene's player: owns the walking body and the drone, switches the controls and the look
// camera between them, runs the sprint clock, and kills, revives and teleports the player.
#include "common/ControlState.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class CharacterController;
}

namespace game {

class InputControl;
class CameraControllerManager;
class CameraControl;
class PlayerController;
class DroneController;
class PlayerItem;

class Player : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Player>& t);

    static inline engine::Ref<Player> ins;
    // Whether the scene's player is dead (false with none): a kill, a hit or a shot still on its way
    // asks, so that a dead player is not taken again nor the death view pulled away.
    static bool Dead() { return ins && ins->isDie; }

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

    // Gives or takes control of the driven body, its collider and the touch look.
    void IsControl(bool iscontrol);
    // Only the touch look; the body keeps its control.
    void CamControl(bool iscontrol);
    void ChangeState(ControlState state);

    void IsDie();
    void IsDie(float timeDelay);
    void Revive();

    void PlayerTeleport(engine::Vector3 pos, engine::Quaternion rot);
    void PlayerTeleport(engine::Vector3 pos);
    void DroneTeleport(engine::Vector3 pos, engine::Quaternion rot);
    void DroneTeleport(engine::Vector3 pos);

    void X2Speed();
    void JumpFurther();
    void SetCamInput(float value);
    void LookDirection(engine::Vector3 target);
    void SetMaxVerticalAngle(float value);

    ControlState controlState = ControlState::PlayerControl;
    engine::Ref<InputControl> inputControl;
    engine::Ref<CameraControllerManager> cameraController;
    engine::Ref<PlayerController> playerController;
    engine::Ref<DroneController> droneController;
    engine::Ref<PlayerItem> playerItem;
    bool isDie = false;
    float timeSprint = 15.0f;
    float time = 0.0f;

private:
    void ApplyStartState();
    void ShowHands(bool show);
    void UseCamera(CameraControl& camera);
    void SprintClock();
    engine::Routine ResetMultiplier();
    static void Teleport(engine::CharacterController& collider, engine::Transform& body, engine::Vector3 pos,
                         const engine::Quaternion* rot);
};

}  // namespace game
