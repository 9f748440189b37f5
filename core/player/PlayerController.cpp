/*
 * Moves the walking body in two halves. Player calls UpdateController once a frame while this body
 * is driven, which stores the stick, the ground contact and the speed; the fixed step then reads
 * those stored values and moves the collider by the rule of the current playerState.
 * inertiaVelocity carries over between steps: on land its vertical part holds jumping and falling,
 * and in water it fades out. Several fixed steps may run on the same stored input.
 */
#include "core/player/PlayerController.h"

#include <stdexcept>

#include "audio/PlayerSfx.h"
#include "common/Constant.h"
#include "core/GameManager.h"
#include "core/controls/CameraControl.h"
#include "core/controls/FixedJoystick.h"
#include "core/controls/InputControl.h"
#include "core/controls/PickUp.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kProbeDistance = 0.75f;
// Compared with a squared length, so it stands for a speed of 0.00001 units per second.
constexpr float kZeroMove = 1e-10f;
// Units per second lost each second: a fall entering the water at 10 is used up after two seconds.
constexpr float kSwimDrag = 5.0f;
constexpr float kSprintFactor = 1.5f;
}  // namespace

void PlayerController::Describe(engine::TypeBuilder<PlayerController>& t) {
    t.Field("characterController", &PlayerController::characterController)
        .Field("inputControl", &PlayerController::inputControl)
        .Field("cameracontrol", &PlayerController::cameracontrol)
        .Field("playerState", &PlayerController::playerState)
        .Field("playerSfx", &PlayerController::playerSfx)
        .Field("animator", &PlayerController::animator)
        .Field("height", &PlayerController::height)
        .Field("canControl", &PlayerController::canControl)
        .Field("isGround", &PlayerController::isGround)
        .Field("speed", &PlayerController::speed)
        .Field("Ground", &PlayerController::Ground)
        .Field("moveVelocity", &PlayerController::moveVelocity)
        .Field("joystick", &PlayerController::joystick)
        .Field("multiplier", &PlayerController::multiplier)
        .Field("gravity", &PlayerController::gravity)
        .Field("currentspeed", &PlayerController::currentspeed)
        .Field("moveInput", &PlayerController::moveInput)
        .Field("inertiaVelocity", &PlayerController::inertiaVelocity)
        .Field("jumpHeight", &PlayerController::jumpHeight)
        .Field("isClimb", &PlayerController::isClimb)
        .Field("canChangeMove", &PlayerController::canChangeMove)
        .Field("fxSwim", &PlayerController::fxSwim)
        .Field("isUnderWater", &PlayerController::isUnderWater);
}

void PlayerController::OnStart() {
    const auto& layerData = GameManager::ins->layerData;
    // Without the layer data the ground probe would have no mask, so the start stops here with a
    // clear error.
    if (!layerData) throw engine::MissingReferenceError("GameManager.layerData is not set");
    Ground = layerData->Ground;
    joystick = inputControl->joystick;
    cameracontrol->GetTransform().SetLocalPosition({0, height, 0});
}

void PlayerController::UpdateController() {
    GetInput();
    CheckGround();
    UpdateSpeed();
}

void PlayerController::GetInput() {
    auto& stick = *inputControl->joystick;
    // x holds forward and y holds sideways, the reverse of the usual screen order. The three move
    // methods below rely on this.
    moveInput = {stick.Vertical(), stick.Horizontal()};
    // Desktop debug aid: F picks up what the on-screen button would.
    if (engine::Input::GetKeyDown(engine::KeyCode::F)) {
        auto& pickUp = *inputControl->pickUp;
        // PickUpItem does not look at its own button, so the key checks here that the button is
        // showing.
        if (pickUp.GetObject().ActiveInHierarchy()) pickUp.PickUpItem();
    }
}

// Sweeps a sphere of the collider's radius down from half its height above the body's position.
// With height 2 and radius 0.5 the centre goes from 1 to 0.25 above that position, so ground up to
// 0.25 below it still counts.
void PlayerController::CheckGround() {
    engine::Transform& body = GetTransform();
    const engine::CharacterController& cc = *characterController;
    const Vector3 origin = body.Position() + Vector3::Up() * (cc.height * 0.5f);
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(origin, cc.radius, Vector3::Down(), hit, kProbeDistance, Ground)) {
        isGround = true;
        // Riding a moving platform means being carried by its transform.
        engine::Transform* ground = &hit.collider->GetTransform();
        // Any other ground gives null, so stepping from a platform onto plain floor detaches the
        // body as well.
        engine::Transform* parent = hit.collider->CompareTag("Platform") ? ground : nullptr;
        if (body.Parent() != parent) body.SetParent(parent);
    } else {
        if (body.Parent()) body.SetParent(nullptr);
        isGround = false;
    }
    animator->SetBool(std::string(Constant::OnGround), isGround);
}

void PlayerController::UpdateSpeed() {
    currentspeed = inputControl->isSprint ? speed * kSprintFactor : speed;
}

void PlayerController::ChangeState(PlayerState state) {
    if (state == playerState) return;
    // SwimMove does not write this value, so the walk animation would otherwise go on in the
    // water.
    if (state == PlayerState::Swimming) animator->SetFloat(std::string(Constant::Forward), 0.0f);
    playerState = state;
}

void PlayerController::OnFixedUpdate() {
    if (!canControl) return;
    const float dt = engine::Time::DeltaTime();
    switch (playerState) {
        case PlayerState::Swimming: SwimMove(dt); break;
        case PlayerState::Climb: ClimbMove(dt); break;
        default: GroundMove(dt); break;
    }
}

void PlayerController::MoveBy(Vector3 motion) { characterController->Move(motion); }

void PlayerController::GroundMove(float dt) {
    // Gravity also applies while rising with isGround still true. The probe reaches below the feet
    // and runs once a frame, so without the second test the step after a jump would zero its
    // speed.
    if (!isGround || inertiaVelocity.y > 0)
        inertiaVelocity.y -= gravity * dt;
    else
        inertiaVelocity.y = 0;

    const engine::Transform& body = GetTransform();
    const Vector3 steering = body.Forward() * moveInput.x + body.Right() * moveInput.y;
    if (!isGround) {
        // Steering is scaled by the multiplier only off the ground: 7.5 with the default 1.5 gives
        // 11.25.
        moveVelocity = inertiaVelocity + multiplier * currentspeed * steering;
        MoveBy(moveVelocity * dt);
        return;
    }
    moveVelocity = inertiaVelocity + currentspeed * steering;
    animator->SetFloat(std::string(Constant::Forward), moveInput.Magnitude());
    if (moveVelocity.SqrMagnitude() >= kZeroMove) MoveBy(moveVelocity * dt);
    // The jump shows from the next step: this step's move is already done.
    const bool wantsJump = engine::Input::GetKey(engine::KeyCode::Space) || inputControl->isJump;
    // The speed test stops a held key from firing again while the body rises but still counts as
    // grounded.
    if (wantsJump && inertiaVelocity.y <= 0) {
        // This is a launch speed, not a height: 10 against a gravity of 10 rises for one second,
        // to about 5 units.
        inertiaVelocity.y = jumpHeight;
        playerSfx->SfxJump();
    }
}

void PlayerController::SwimMove(float dt) {
    // No gravity is added in this mode; speed brought in from a fall or jump only fades to zero.
    inertiaVelocity = Vector3::MoveTowards(inertiaVelocity, Vector3::Zero(), kSwimDrag * dt);
    fxSwim->SetActive(isUnderWater);
    // The camera's pitch is in its forward axis: looking down and pushing forward dives.
    const Vector3 steering =
        cameracontrol->GetTransform().Forward() * moveInput.x + GetTransform().Right() * moveInput.y;
    // Swimming ends only when the body is out of the water and has ground under it. The effect was
    // already switched off above, and walking takes over from the next step.
    if (!isUnderWater && isGround) {
        playerState = PlayerState::OnGround;
        return;
    }
    moveVelocity = inertiaVelocity + currentspeed * steering;
    // Out of the water volume the body may only keep its height or sink back in.
    if (!isUnderWater && moveVelocity.y > 0) moveVelocity.y = 0;
    MoveBy(moveVelocity * dt);
}

// canChangeMove is a latch. A climb begins on the ground with it off, so the body can leave; the
// first step in the air sets it, and the next grounded step clears both flags and skips its move.
void PlayerController::ClimbMove(float dt) {
    if (isGround && canChangeMove) {
        isClimb = false;
        canChangeMove = false;
        return;
    }
    const engine::Transform& body = GetTransform();
    // Neither gravity nor inertia enters here, so the body hangs still when the stick is released.
    // Forward on the stick means up: 0.5 at a currentspeed of 7.5 climbs 3.75 units per second.
    moveVelocity = currentspeed * (body.Up() * moveInput.x + body.Right() * moveInput.y);
    if (isGround)
        animator->SetFloat(std::string(Constant::Forward), moveInput.Magnitude());
    else
        canChangeMove = true;
    MoveBy(moveVelocity * dt);
}

}  // namespace game
