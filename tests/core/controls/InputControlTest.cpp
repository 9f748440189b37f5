/*
 * Drives the on-screen controls with simulated touches and follows the effect from the widget,
 * through the InputControl hub, to the player and the cameras. Most tests load a scene, touch a
 * control, step frames and then read both the hub's fields and which canvas objects are shown. A
 * few call the hub directly to reach values that touches would not give. The hub and the player
 * hold separate copies of the control state, so the panel tests compare both.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "core/controls/CameraControl.h"
#include "core/controls/CameraControllerManager.h"
#include "core/controls/CameraDroneControl.h"
#include "core/controls/FixedJoystick.h"
#include "core/controls/InputControl.h"
#include "core/player/DroneController.h"
#include "core/player/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using namespace controls_test;
using game::CameraControl;
using game::CameraControllerManager;
using game::ControlState;
using game::FixedJoystick;
using game::InputControl;
using game::Player;

namespace {

class InputControlTest : public ControlsFixture {
protected:
    // The helpers look their object up on every call and keep no pointer, so they can be used
    // straight after a Load.
    InputControl& Hub() { return *FindComponent<InputControl>("Canvas/Controls"); }
    Player& ThePlayer() { return *Player::ins; }
    FixedJoystick& Stick() { return *FindComponent<FixedJoystick>("Canvas/Controls/PlayerPanel/Stick"); }
    Vector2 HandlePosition() {
        return FindComponent<RectTransform>("Canvas/Controls/PlayerPanel/Stick/Handle")->anchoredPosition;
    }
    Image& Countdown() { return *FindComponent<Image>("Canvas/Controls/Countdown"); }
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(InputControlTest, StickFollowsTheFingerFromThePressAndRecentresTheMomentItLifts) {
    ASSERT_TRUE(Load());
    struct Case {
        const char* name;
        Vector2 press;  // from the stick's centre, inside its square
        Vector2 slide;  // a further move before the lift
        Vector2 pressed, slid;
    };
    // A press at {140, 140} is {0.93, 0.93} of the 150-unit radius, about 1.32 long. Scaled back
    // to length 1, both parts become 1/sqrt(2), about 0.71.
    const float k = 1.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {"half right, then up", {75, 0}, {0, 150}, {0.5f, 0}, {0, 1}},
        {"a corner press is held to the rim", {140, 140}, {-75, 0}, {k, k}, {-0.5f, 0}},
        {"slides past the rim", {0, -75}, {0, -400}, {0, -0.5f}, {0, -1}},
        {"slides off the stick before lifting", {0, 75}, {900, 0}, {0, 0.5f}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        In().TouchDown(0, kStickCentre + c.press);
        Step();
        ExpectNear(Stick().Direction(), c.pressed);
        // Full deflection moves the handle 150 units, so a direction of 0.5 puts it 75 units from
        // the centre.
        ExpectNear(HandlePosition(), c.pressed * 150);
        ExpectNear({Hub().joystick->Horizontal(), Hub().joystick->Vertical()}, c.pressed);
        // The slide is an offset from the stick's centre, not from the press. In the second case
        // the finger ends at {-75, 0}, which gives -0.5 whatever the press was.
        In().TouchMove(0, kStickCentre + c.slide);
        Step();
        ExpectNear(Stick().Direction(), c.slid);
        In().TouchUp(0);
        Step();
        // Compared exactly, because lifting must reset the direction and the handle within one
        // frame; a handle easing back to the centre would fail here.
        EXPECT_EQ(Stick().Direction(), Vector2{});
        EXPECT_EQ(HandlePosition(), Vector2{});
    }
}

TEST_F(InputControlTest, JumpFlagFollowsTheButtonWhileItIsHeld) {
    ASSERT_TRUE(Load());
    In().TouchDown(0, kJump);
    Step();
    EXPECT_TRUE(Hub().isJump);
    Step(5);
    EXPECT_TRUE(Hub().isJump) << "held, not tapped";
    In().TouchUp(0);
    Step();
    EXPECT_FALSE(Hub().isJump);
}

TEST_F(InputControlTest, SprintButtonBuysASprintThatCountsDownAndEnds) {
    ASSERT_TRUE(Load());
    Tap(kSprint);
    EXPECT_EQ(Clicks(), 1);
    ASSERT_TRUE(Hub().isSprint) << "with advertisements off the reward comes at once";
    EXPECT_TRUE(Shown("Canvas/Controls/SprintFx"));
    EXPECT_TRUE(Shown("Canvas/Controls/Countdown"));

    Step(20, 0.25f);  // 5 more seconds
    const float elapsed = ThePlayer().time;
    // The fill is the share of the sprint still left: with a quarter of timeSprint gone it would
    // be 0.75.
    EXPECT_NEAR(Countdown().fillAmount, 1 - elapsed / ThePlayer().timeSprint, 1e-4f);

    // A second sprint bought while one runs does not extend it.
    Tap(kSprint);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_GT(ThePlayer().time, elapsed) << "the clock was not reset";
    const float left = ThePlayer().timeSprint - ThePlayer().time;
    // Stops between one and two steps short of the end. With 4.9 seconds left, 4.9 / 0.25
    // truncates to 19, less one is 18 steps or 4.5 seconds, so 0.4 seconds remain and the two
    // steps below run past the end.
    Step(static_cast<int>(left / 0.25f) - 1, 0.25f);
    EXPECT_TRUE(Hub().isSprint);
    Step(2, 0.25f);
    EXPECT_FALSE(Hub().isSprint);
    EXPECT_FALSE(Shown("Canvas/Controls/SprintFx"));
    EXPECT_FALSE(Shown("Canvas/Controls/Countdown"));
}

TEST_F(InputControlTest, SprintButtonWithNoAdvertisementReadyOnlyClicks) {
    ASSERT_TRUE(Load(json::array(), /*adsOn=*/true));
    // Tapped twice to show that a press without a reward still clicks and that the next press
    // behaves the same.
    Tap(kSprint);
    Tap(kSprint);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_FALSE(Hub().isSprint);
    EXPECT_FALSE(Shown("Canvas/Controls/Countdown"));
}

TEST_F(InputControlTest, OnlyAnExactZeroEndsTheCountdown) {
    ASSERT_TRUE(Load());
    struct Case {
        float share;
        bool shown;
    };
    // 0.0001 is the telling case: a comparison with a tolerance, or a bar rounded down to empty,
    // would hide the countdown too early.
    for (const Case& c : {Case{0.5f, true}, Case{0.0001f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.share);
        // Clears what the previous case left behind, so that Sprint() begins from no running
        // sprint.
        Hub().isSprint = false;
        Hub().Sprint();
        Hub().TimeSprint(c.share);
        EXPECT_FLOAT_EQ(Countdown().fillAmount, c.share);
        EXPECT_EQ(Shown("Canvas/Controls/Countdown"), c.shown);
        EXPECT_EQ(Shown("Canvas/Controls/SprintFx"), c.shown);
    }
}

TEST_F(InputControlTest, ButtonGroupsShowAndHideTogether) {
    ASSERT_TRUE(Load());
    struct Case {
        const char* name;
        // A pointer to member lets one loop run both setters, which share the same signature.
        void (InputControl::*op)(bool);
        bool value;
        bool drone, teleport, jump;
    };
    // The rows run in order on one loaded scene and build on each other. Jump is still shown in
    // the third row because the second row turned it on; DroneControllable(false) hides the drone
    // and teleport buttons and leaves jump alone.
    const Case cases[] = {
        {"walking controls off", &InputControl::OnPlayerControl, false, false, false, false},
        {"walking controls on", &InputControl::OnPlayerControl, true, true, true, true},
        {"drone buttons off", &InputControl::DroneControllable, false, false, false, true},
        {"drone buttons on", &InputControl::DroneControllable, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (Hub().*c.op)(c.value);
        EXPECT_EQ(Shown("Canvas/Controls/PlayerPanel/Drone"), c.drone);
        EXPECT_EQ(Shown("Canvas/Controls/PlayerPanel/Teleport"), c.teleport);
        EXPECT_EQ(Shown("Canvas/Controls/PlayerPanel/Jump"), c.jump);
    }
}

TEST_F(InputControlTest, DroneButtonSwitchesPanelsBodiesAndCamerasBothWays) {
    ASSERT_TRUE(Load());
    auto& manager = *FindComponent<CameraControllerManager>("Game");
    auto* walkEye = FindComponent<CameraControl>("Body/Eye");
    auto* droneEye = FindComponent<CameraControl>("Drone/Eye");
    // Camera and listener have to be switched together, so this is true when both are enabled and
    // false as soon as one is off.
    auto cameraOn = [&](const std::string& path) {
        return FindComponent<engine::Camera>(path)->Enabled() && FindComponent<AudioListener>(path)->Enabled();
    };
    ASSERT_EQ(manager.cameraControl.Get(), walkEye);
    ASSERT_TRUE(cameraOn("Body/Eye"));

    Tap(kDrone);
    EXPECT_EQ(ThePlayer().controlState, ControlState::DroneControl);
    EXPECT_EQ(Hub().controlState, ControlState::DroneControl);
    EXPECT_TRUE(Shown("Canvas/Controls/DronePanel"));
    EXPECT_FALSE(Shown("Canvas/Controls/PlayerPanel"));
    EXPECT_EQ(manager.cameraControl.Get(), droneEye);
    EXPECT_TRUE(cameraOn("Drone/Eye"));
    EXPECT_FALSE(cameraOn("Body/Eye"));
    EXPECT_TRUE(ThePlayer().droneController->canControl);

    // Asking again for the drone only clicks.
    Hub().OnDrone(true);
    // One click came from the tap and the second from the direct OnDrone call, which changes
    // nothing else.
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(ThePlayer().controlState, ControlState::DroneControl);
    EXPECT_TRUE(Shown("Canvas/Controls/DronePanel"));
    EXPECT_FALSE(Shown("Canvas/Controls/PlayerPanel"));
    EXPECT_EQ(manager.cameraControl.Get(), droneEye);
    EXPECT_TRUE(cameraOn("Drone/Eye"));

    // The drone panel's back button sits where the drone button was.
    Tap(kDrone);
    EXPECT_EQ(ThePlayer().controlState, ControlState::PlayerControl);
    EXPECT_TRUE(Shown("Canvas/Controls/PlayerPanel"));
    EXPECT_FALSE(Shown("Canvas/Controls/DronePanel"));
    EXPECT_EQ(manager.cameraControl.Get(), walkEye);
    EXPECT_TRUE(cameraOn("Body/Eye"));
    EXPECT_FALSE(cameraOn("Drone/Eye"));
    EXPECT_FALSE(ThePlayer().droneController->canControl);
}

TEST_F(InputControlTest, ControlStateOutsideTheEnumerationHidesBothPanelsAndLeavesThePlayer) {
    ASSERT_TRUE(Load());
    // 7 names no control state. The hub stores it as it is and matches neither panel to it, while
    // the player keeps its own state, so the two fields differ afterwards.
    Hub().SetControl(static_cast<ControlState>(7));
    EXPECT_FALSE(Shown("Canvas/Controls/PlayerPanel"));
    EXPECT_FALSE(Shown("Canvas/Controls/DronePanel"));
    EXPECT_EQ(static_cast<int>(Hub().controlState), 7);
    EXPECT_EQ(ThePlayer().controlState, ControlState::PlayerControl);
}

}  // namespace
