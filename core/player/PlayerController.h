#pragma once
// The walking body of the first-person player: a capsule character controller steered by the
// joystick, walking, falling and jumping on the ground, climbing in climb volumes and swimming.
#include "common/PlayerState.h"
#include "platform/Component.h"
#include "platform/LayerMask.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace game {

class InputControl;
class CameraControl;
class PlayerSfx;
class FixedJoystick;

class PlayerController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PlayerController>& t);

    void OnStart() override;
    void OnFixedUpdate() override;

    // The per-frame part, run by the player while it drives this body: input, ground probe and
    // the speed of this frame.
    void UpdateController();
    void GetInput();
    void CheckGround();
    void UpdateSpeed();

    void ChangeState(PlayerState state);

    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<InputControl> inputControl;
    engine::Ref<CameraControl> cameracontrol;
    PlayerState playerState = PlayerState::OnGround;
    engine::Ref<PlayerSfx> playerSfx;
    engine::Ref<engine::Animator> animator;
    float height = 2.5f;
    bool canControl = false;
    bool isGround = false;
    float speed = 7.5f;
    engine::LayerMask Ground;
    engine::Vector3 moveVelocity;
    engine::Ref<FixedJoystick> joystick;
    float multiplier = 1.5f;
    float gravity = 10.0f;
    float currentspeed = 0.0f;
    engine::Vector2 moveInput;
    engine::Vector3 inertiaVelocity;
    float jumpHeight = 10.0f;
    bool isClimb = false;
    bool canChangeMove = false;
    engine::Ref<engine::Object> fxSwim;
    bool isUnderWater = false;

private:
    void GroundMove(float dt);
    void SwimMove(float dt);
    void ClimbMove(float dt);
    void MoveBy(engine::Vector3 motion);
};

}  // namespace game
