/*
 * Checks how the player object hands control between the walking body and the drone, and how
 * death, revival, teleports, sprint, jump boost, look and hand items behave. The tests load the
 * rig scene, call the player, the input or a scene component directly, then read the effects back
 * from the body, drone, cameras and scene objects. Checks made with no step after the call demand
 * an immediate effect, while timed behaviour is reached by stepping the scene. Loading comes first
 * in each test, since the body, drone and input used afterwards belong to the loaded scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/player/RigPlayerScene.h"
#include "core/player/Teleport.h"
#include "platform/EngineError.h"
#include "platform/Time.h"
#include "platform/math/Quaternion.h"

using namespace engine;
using game::ControlState;
using nlohmann::json;

namespace player_test {
namespace {

// The accessors look their target up on each call instead of keeping it, so they stay usable in
// tests that load the scene more than once. Find's result is dereferenced unchecked, so the canvas
// must contain "Dead".
class PlayerTest : public RigPlayerScene {
protected:
    Object& DeathScreen() { return *Find(kCanvas + "/Dead"); }
    game::CameraControl& PlayerCamera() { return *body->cameracontrol; }
    game::CameraControl& DroneCamera() { return *drone->cameracontrol; }
};

TEST_F(PlayerTest, StartStateHandsTheControlsToTheSceneChosenBody) {
    struct Case {
        const char* state;
        bool walkerDriven, droneDriven, handsShown, walkButtons;
    };
    const Case cases[] = {{"PlayerControl", true, false, true, true}, {"DroneControl", false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The state is written into the scene data and no SetControl call follows, so the checks
        // below see only what start-up does with it.
        Load([&](json& scene) { RigOverride(scene, "Player#Player")["controlState"] = c.state; });
        EXPECT_EQ(body->canControl, c.walkerDriven);
        EXPECT_EQ(drone->canControl, c.droneDriven);
        EXPECT_EQ(drone->characterController->Enabled(), c.droneDriven);
        EXPECT_EQ(Find(kHands)->ActiveSelf(), c.handsShown);
        EXPECT_EQ(Find(kWalkPanel + "/Jump")->ActiveSelf(), c.walkButtons);
        game::CameraControl& active = c.droneDriven ? DroneCamera() : PlayerCamera();
        // Addresses are compared, so the active control must be that very camera object, not just
        // one with equal settings.
        EXPECT_EQ(Cameras().cameraControl.Get(), &active);
        EXPECT_TRUE(active.m_camera->Enabled());
        EXPECT_TRUE(Cameras().cancontrol);
        EXPECT_FLOAT_EQ(PlayerCamera().maxVerticalAngle, 85.0f);
    }
}

TEST_F(PlayerTest, SwitchingToTheDroneAndBackMovesControlsCameraAndHands) {
    Load();
    input->SetControl(ControlState::DroneControl);
    EXPECT_EQ(player->controlState, ControlState::DroneControl);
    EXPECT_TRUE(drone->canControl);
    EXPECT_FALSE(body->canControl);
    EXPECT_TRUE(BodyCollider().Enabled()) << "the walking body keeps standing where it was left";
    EXPECT_FALSE(Find(kHands)->ActiveSelf());
    EXPECT_EQ(Cameras().cameraControl.Get(), &DroneCamera());

    input->SetControl(ControlState::PlayerControl);
    EXPECT_EQ(player->controlState, ControlState::PlayerControl);
    EXPECT_FALSE(drone->canControl);
    // Unlike the walking body, whose collider stays on while the drone flies, the drone loses its
    // collider when control leaves it.
    EXPECT_FALSE(drone->characterController->Enabled());
    EXPECT_TRUE(body->canControl);
    EXPECT_TRUE(Find(kHands)->ActiveSelf());
    EXPECT_EQ(Cameras().cameraControl.Get(), &PlayerCamera());
}

TEST_F(PlayerTest, ChangeStateToTheDrivenBodyDoesNothing) {
    Load();
    // A teleport switches the parked drone's collider on; finishing the drone's control would
    // switch it off again.
    player->DroneTeleport({10, 3, 5});
    ASSERT_TRUE(drone->characterController->Enabled());
    player->ChangeState(ControlState::PlayerControl);
    EXPECT_TRUE(drone->characterController->Enabled()) << "the drone was told to finish";
    EXPECT_EQ(Cameras().cameraControl.Get(), &PlayerCamera());
}

TEST_F(PlayerTest, DeathWhileFlyingTheDroneBringsControlsBackAtOnceAndTheScreenAfterTheDelay) {
    Load();
    input->SetControl(ControlState::DroneControl);
    player->IsDie(1.25f);
    EXPECT_TRUE(player->isDie);
    // No time has passed since the call, so the return from the drone must happen inside IsDie
    // itself and not wait for the 1.25 seconds.
    EXPECT_EQ(player->controlState, ControlState::PlayerControl);
    EXPECT_EQ(Cameras().cameraControl.Get(), &PlayerCamera());
    EXPECT_FALSE(drone->canControl);
    EXPECT_FALSE(body->canControl);
    EXPECT_FALSE(BodyCollider().Enabled());
    EXPECT_FALSE(Cameras().cancontrol);
    // The two waits bracket the delay: at 1.2 s the screen must still be hidden, and at 1.3 s,
    // just past 1.25, it must be up.
    Seconds(1.2f);
    EXPECT_FALSE(DeathScreen().ActiveSelf());
    Seconds(0.1f);
    EXPECT_TRUE(DeathScreen().ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(PlayerTest, ASecondDeathWhileDeadStartsNoSecondDeathSequence) {
    Load();
    player->IsDie(2.0f);
    Seconds(0.5f);
    player->IsDie(0.0f);  // a hazard touching the body that is already dying
    Seconds(0.1f);
    EXPECT_FALSE(DeathScreen().ActiveSelf()) << "the second call opened its own death screen";
    // This brings the total to 2.1 s, just past the first call's delay of 2 s. At 0.6 s the screen
    // was still hidden, although the second call asked for no delay at all.
    Seconds(1.5f);
    EXPECT_TRUE(DeathScreen().ActiveSelf());

    // Once revived the player can die again.
    player->Revive();
    // The first death left the screen showing and the time scale at 0. Both are reset by hand, or
    // the final check could pass on the old screen.
    DeathScreen().SetActive(false);
    Time::SetTimeScale(1);
    player->IsDie(0.5f);
    EXPECT_TRUE(player->isDie);
    Seconds(0.6f);
    EXPECT_TRUE(DeathScreen().ActiveSelf());
}

TEST_F(PlayerTest, ReviveRestoresControlAndCameraWithoutMovingTheBody) {
    Load();
    player->PlayerTeleport({3, 0, 4});
    Step(5, kStepDt);
    // Read after five steps, so that settling after the teleport is not mistaken for movement
    // caused by Revive.
    const Vector3 where = BodyTransform().Position();
    // The camera is pushed off its place and tilted first, so the checks for eye height and
    // identity rotation prove that Revive resets it.
    Camera().SetLocalPosition({0.4f, 1.0f, 0.2f});
    Camera().SetLocalRotation(Quaternion::Euler(30, 10, 5));
    BodyAnimator().SetBool("IsDie", true);
    player->IsDie(0.0f);
    Step(3, kStepDt);

    player->Revive();
    EXPECT_FALSE(player->isDie);
    EXPECT_TRUE(Vector3::Approx(BodyTransform().Position(), where));
    EXPECT_TRUE(Vector3::Approx(Camera().LocalPosition(), {0, body->height, 0}));
    EXPECT_TRUE(Quaternion::Approx(Camera().LocalRotation(), Quaternion::Identity()));
    EXPECT_FALSE(BodyAnimator().GetBool("IsDie"));
    // No step runs after Revive, so the animator must already be in this state when the call
    // returns.
    EXPECT_EQ(BodyAnimator().CurrentStateName(), "OnGround");
    EXPECT_TRUE(body->canControl);
    EXPECT_TRUE(BodyCollider().Enabled());
    EXPECT_TRUE(Cameras().cancontrol);
}

TEST_F(PlayerTest, TeleportPlacesTheBodyInOnePassAndSwitchesItsColliderOn) {
    Load();
    player->IsControl(false);  // a frozen player: collider off
    ASSERT_FALSE(BodyCollider().Enabled());
    const Quaternion facing = Quaternion::Euler(0, 90, 0);
    player->PlayerTeleport({5, 0, -5}, facing);
    EXPECT_TRUE(Vector3::Approx(BodyTransform().Position(), {5, 0, -5}));
    EXPECT_TRUE(Quaternion::Approx(BodyTransform().Rotation(), facing));
    EXPECT_TRUE(BodyCollider().Enabled());

    // Riding a platform: the pose asked for is a world pose.
    player->IsControl(true);
    // The platform is 1.5 high and centred at y = -0.25, so its top is at -0.25 + 0.75 = 0.5. The
    // body is set down exactly there, and two steps are enough for it to become the platform's
    // child.
    player->PlayerTeleport({-20, 0.5f, 0});
    Step(2, kStepDt);
    ASSERT_EQ(BodyTransform().Parent(), &PlatformTransform());
    // With the parent moved away from the origin, local and world poses differ. Taken as a local
    // pose, {-19, 0.5, 30.5} would put the body at {-39, 0.25, 60.5}.
    PlatformTransform().SetPosition({-20, -0.25f, 30});
    player->PlayerTeleport({-19, 0.5f, 30.5f});
    EXPECT_TRUE(Vector3::Approx(BodyTransform().Position(), {-19, 0.5f, 30.5f}));

    // The drone's teleport leaves the walking body alone and wakes the parked drone's collider.
    const Vector3 walker = BodyTransform().Position();
    player->DroneTeleport({12, 4, 1}, Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Vector3::Approx(drone->GetTransform().Position(), {12, 4, 1}));
    EXPECT_TRUE(drone->characterController->Enabled());
    EXPECT_TRUE(Vector3::Approx(BodyTransform().Position(), walker));
}

TEST_F(PlayerTest, TheTeleportButtonSendsTheParkedDroneToThePadWhileThePlayerWalks) {
    Load();
    const Vector3 walker = BodyTransform().Position();
    ASSERT_FALSE(drone->characterController->Enabled());
    FindComponent<game::Teleport>(kWalkPanel + "/Teleport")->OnTeleport();
    // This position and the 90 degree turn are those of the "Pad" object in the rig scene, which
    // the point manager lists as its teleport point.
    EXPECT_TRUE(Vector3::Approx(drone->GetTransform().Position(), {30, 2, 30}));
    EXPECT_TRUE(Quaternion::Approx(drone->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(drone->characterController->Enabled());
    EXPECT_TRUE(Vector3::Approx(BodyTransform().Position(), walker));
    EXPECT_EQ(player->controlState, ControlState::PlayerControl);
}

// The sprint clock: 1.5 × speed on the driven body while it runs, 15 seconds by default.
TEST_F(PlayerTest, X2SpeedKeepsARunningSprintsRemainingTime) {
    struct Case {
        const char* name;
        float runBefore;  // seconds of sprint before the reward; negative: no sprint running
        float remaining;
    };
    // A sprint already 10 s old has 15 - 10 = 5 s left and the reward must not refill it. At rest
    // the reward starts a full 15 s.
    const Case cases[] = {{"mid sprint", 10, 5}, {"at rest", -1, 15}};
    constexpr float dt = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        if (c.runBefore >= 0) {
            input->Sprint();
            Seconds(c.runBefore, dt);
        }
        player->X2Speed();
        EXPECT_TRUE(input->isSprint);
        EXPECT_TRUE(Find(kControls + "/SprintFx")->ActiveSelf());
        int frames = 0;
        // The cap of 1000 frames, 100 s of game time, ends the loop if the sprint never stops, so
        // the test fails instead of hanging.
        while (input->isSprint && frames < 1000) {
            Step(1, dt);
            ++frames;
        }
        // The tolerance is one and a half frames, 0.15 s, so a 5 s remainder may take 49 to 51
        // frames.
        EXPECT_NEAR(frames * dt, c.remaining, dt * 1.5f);
        EXPECT_FALSE(Find(kControls + "/SprintFx")->ActiveSelf());
        EXPECT_FALSE(Find(kControls + "/Countdown")->ActiveSelf());
        Step(1, dt);
        EXPECT_EQ(player->time, 0.0f) << "the clock is zeroed on the first frame without a sprint";
    }
}

TEST_F(PlayerTest, SprintSpeedsUpTheDrivenBody) {
    Load();
    Step(1, kStepDt);
    EXPECT_FLOAT_EQ(body->currentspeed, 7.5f);
    input->Sprint();
    Step(1, kStepDt);
    // 7.5 × 1.5 = 11.25. The speed is read after a step, because the call alone is not expected to
    // change it.
    EXPECT_FLOAT_EQ(body->currentspeed, 11.25f);
    input->SetControl(ControlState::DroneControl);
    Step(1, kStepDt);
    EXPECT_FLOAT_EQ(drone->currentspeed, 6.0f);
}

TEST_F(PlayerTest, JumpFurtherEndsOnOneWhateverTheSceneValue) {
    Load();
    ASSERT_FLOAT_EQ(body->multiplier, 1.5f);
    player->JumpFurther();
    EXPECT_FLOAT_EQ(body->multiplier, 2.0f);
    Seconds(5);
    player->JumpFurther();  // a second reward within the ten seconds
    // Now 9.9 s after the first reward and 4.9 s after the second. At 10.1 s the first one ends
    // and sets 1, neither waiting for the second nor restoring the scene's 1.5.
    Seconds(4.9f);
    EXPECT_FLOAT_EQ(body->multiplier, 2.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(body->multiplier, 1.0f) << "the first routine to end sets 1";
}

TEST_F(PlayerTest, SetCamInputLeavesTheView) {
    Load();
    PlayerCamera().CamControl(30, -20);
    // The sideways look turns the body and the up-down look tilts the camera, so both are recorded
    // before the stored angles are zeroed. The steps below would reveal a view that snaps to those
    // zeroes.
    const Quaternion bodyTurn = BodyTransform().Rotation();
    const Quaternion pitch = Camera().LocalRotation();
    player->SetCamInput(0);
    EXPECT_EQ(PlayerCamera().verticalAngle, 0.0f);
    EXPECT_EQ(PlayerCamera().horizontalAngle, 0.0f);
    Step(3, kStepDt);  // look steps with a resting finger
    EXPECT_TRUE(Quaternion::Approx(BodyTransform().Rotation(), bodyTurn));
    EXPECT_TRUE(Quaternion::Approx(Camera().LocalRotation(), pitch));
}

TEST_F(PlayerTest, IsControlAndCamControlGiveAndTakeTheBodyAndTheLook) {
    Load();
    player->IsControl(false);
    EXPECT_FALSE(body->canControl);
    EXPECT_FALSE(BodyCollider().Enabled());
    EXPECT_FALSE(Cameras().cancontrol);
    EXPECT_EQ(BodyAnimator().GetFloat("Forward"), 0.0f);
    player->IsControl(true);
    // IsControl governs body, collider and look together, whereas CamControl takes away the look
    // alone and leaves the body drivable.
    player->CamControl(false);
    EXPECT_TRUE(body->canControl);
    EXPECT_FALSE(Cameras().cancontrol);
}

TEST_F(PlayerTest, HandItemsShowAndHideByIndex) {
    Load();
    auto& hands = *player->playerItem;
    hands.GetItem(1);
    EXPECT_TRUE(Find(kHands + "/Flour")->ActiveSelf());
    // Item 0 is shown before item 1 is returned, so that ReturnAllItem still has something to
    // hide. The scene lists Remote as 0 and Flour as 1.
    hands.GetItem(0);
    hands.ReturnItem(1);
    EXPECT_FALSE(Find(kHands + "/Flour")->ActiveSelf());
    hands.ReturnAllItem();
    EXPECT_FALSE(Find(kHands + "/Remote")->ActiveSelf());
    // With two items in the list, 2 is the first index past the end.
    EXPECT_THROW(hands.GetItem(2), IndexOutOfRangeError);
}

}  // namespace
}  // namespace player_test
