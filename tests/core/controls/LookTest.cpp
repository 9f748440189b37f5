/*
 * Checks the path from a finger on the look panel to the view: CameraInputHandle turns the drag
 * into a look vector, and the active CameraControl applies it as yaw on the body and pitch on the
 * camera. CameraControllerManager decides which camera that is, the walking one or the drone's.
 * The tests move fingers by relative steps and compare angles in degrees per pixel. Sensitivity,
 * smoothing, pitch limits and camera shake are covered on the same scene.
 */
#include <gtest/gtest.h>

#include <map>

#include "ControlsFixture.h"
#include "common/Constant.h"
#include "core/controls/CameraControl.h"
#include "core/controls/CameraControllerManager.h"
#include "core/controls/CameraInputHandle.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

using namespace engine;
using namespace controls_test;
using game::CameraControl;
using game::CameraControllerManager;
using game::CameraInputHandle;

namespace {

// Half a degree per unit of look vector times a gain of 2 makes one degree per pixel, so the pixel
// counts below can be read as degrees.
constexpr float kDegreesPerPixel = kSensitivity * kGain;

class LookTest : public ControlsFixture {
protected:
    CameraInputHandle& Panel() { return *FindComponent<CameraInputHandle>("Canvas/Look"); }
    CameraControl& Eye() { return *FindComponent<CameraControl>("Body/Eye"); }
    CameraControllerManager& Manager() { return *FindComponent<CameraControllerManager>("Game"); }
    static float YawOf(Object& o) { return o.GetTransform().EulerAngles().y; }
    float BodyYaw() { return YawOf(*Find("Body")); }
    // Degrees turned since `from`, the short way.
    float TurnedSince(float from) { return Mathf::DeltaAngle(from, BodyYaw()); }

    // Remembers where the finger is, because the input takes absolute positions while Move and
    // Drag are given offsets. A finger must be pressed before it is moved, or its offsets would
    // count from a default position.
    void Press(int finger, Vector2 at) {
        fingers_[finger] = at;
        In().TouchDown(finger, at);
        Step();
    }
    // Queues a move; the next Step applies it.
    void Move(int finger, Vector2 by) {
        fingers_[finger] += by;
        In().TouchMove(finger, fingers_[finger]);
    }
    void Drag(int finger, Vector2 by) {
        Move(finger, by);
        Step();
    }

private:
    // Last position by finger id. Entries outlive the lift and are overwritten by the next Press.
    std::map<int, Vector2> fingers_;
};

TEST_F(LookTest, DragTurnsTheBodyAndRaisesTheCameraAndARestingFingerStopsIt) {
    ASSERT_TRUE(Load());
    Press(0, kLook);
    const float yaw = BodyYaw();
    Drag(0, {10, 4});
    EXPECT_NEAR(TurnedSince(yaw), 10 * kDegreesPerPixel, 1e-3f);
    EXPECT_NEAR(Eye().verticalAngle, -4 * kDegreesPerPixel, 1e-4f);
    const Transform& eye = Eye().GetTransform();
    EXPECT_TRUE(Quaternion::Approx(eye.LocalRotation(), Quaternion::Euler(Eye().verticalAngle, 0, 0)));
    EXPECT_GT(eye.Forward().y, 0) << "dragging up looks up";
    // Yaw goes to the body and pitch to the camera alone; a body that tilted with the view would
    // show up in x or z.
    const Vector3 body = Find("Body")->GetTransform().EulerAngles();
    EXPECT_NEAR(body.x, 0, 1e-3f);
    EXPECT_NEAR(body.z, 0, 1e-3f);

    const float turned = BodyYaw();
    // The finger is still down but sends no movement, so these frames would go on turning the body
    // if the last look vector were kept.
    Step(3);
    EXPECT_FLOAT_EQ(BodyYaw(), turned);
    EXPECT_EQ(Panel().PlayerJoystickOutputVector(), Vector2{});
}

TEST_F(LookTest, PitchStopsAtTheLimitAndTheExcessMustBeDraggedBack) {
    ASSERT_TRUE(Load());
    ASSERT_FLOAT_EQ(Eye().maxVerticalAngle, kMaxPitch) << "the player sets its camera's limit";
    Press(0, kLook);
    // One pixel up is one degree up (negative pitch); the limit is 85 both ways.
    struct Row {
        float dy;
        float pitch;
    };
    // The angle behaves as if the full sum were kept and just the result held to the limit. 60 and
    // 100 up make -160, shown as -85; 50 and 25 down bring the sum to -110 and then -85, still at
    // the limit, and 45 more gives -40. The last rows do the same at the other end: 140 down
    // reaches 100, shown as 85, and 40 up gives 60.
    const Row rows[] = {{60, -60}, {100, -85}, {-50, -85}, {-25, -85}, {-45, -40}, {-140, 85}, {40, 60}};
    float dragged = 0;
    for (const Row& r : rows) {
        dragged += r.dy;
        SCOPED_TRACE("dragged up " + std::to_string(dragged) + " px in all");
        Drag(0, {0, r.dy});
        EXPECT_NEAR(Eye().verticalAngle, r.pitch, 1e-3f);
        EXPECT_TRUE(Quaternion::Approx(Eye().GetTransform().LocalRotation(), Quaternion::Euler(r.pitch, 0, 0)));
    }
}

TEST_F(LookTest, WithTwoFingersDownTheRightHandOneIsWatched) {
    struct Case {
        const char* name;
        bool lookFingerFirst;
    };
    for (const Case& c : {Case{"stick finger down first", false}, Case{"look finger down first", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load());
        // Finger 0 is pressed first in both cases, so the two passes swap which id looks. The
        // watched finger has to be chosen by where it is, not by its id or its order of arrival.
        const int look = c.lookFingerFirst ? 0 : 1;
        const int stick = 1 - look;
        Press(c.lookFingerFirst ? look : stick, c.lookFingerFirst ? kLook : kStickCentre);
        Press(c.lookFingerFirst ? stick : look, c.lookFingerFirst ? kStickCentre : kLook);

        float yaw = BodyYaw();
        Drag(look, {10, 0});
        EXPECT_NEAR(TurnedSince(yaw), 10 * kDegreesPerPixel, 1e-3f) << "the resting stick finger does not stop it";

        yaw = BodyYaw();
        Drag(stick, {20, 0});
        EXPECT_NEAR(TurnedSince(yaw), 0, 1e-4f) << "the resting look finger stops it, whatever the stick does";

        // Both fingers are lifted so that the next pass can press the same ids again.
        In().TouchUp(0);
        In().TouchUp(1);
        Step();
    }
}

TEST_F(LookTest, PanelDisabledMidDragStopsTheTurn) {
    ASSERT_TRUE(Load());
    Press(0, kLook);
    Drag(0, {10, 0});
    ASSERT_NE(Panel().PlayerJoystickOutputVector(), Vector2{});

    Panel().SetEnabled(false);
    // Read without a Step in between: disabling must clear the look vector at once.
    EXPECT_EQ(Panel().PlayerJoystickOutputVector(), Vector2{});
    EXPECT_FALSE(Panel()._isPlayerTouchingPanel);
    const float yaw = BodyYaw();
    Step(5);
    Drag(0, {10, 0});
    EXPECT_FLOAT_EQ(BodyYaw(), yaw) << "a disabled panel neither keeps the old turn nor takes new drags";

    // Enabled again under the same finger: its drags turn the view, and its rest still stops it.
    Panel().SetEnabled(true);
    Step();
    // The 10 pixels dragged while the panel was off must not be made up for when it is enabled
    // again.
    EXPECT_FLOAT_EQ(BodyYaw(), yaw);
    Drag(0, {10, 0});
    EXPECT_NEAR(TurnedSince(yaw), 10 * kDegreesPerPixel, 1e-3f);
    const float turned = BodyYaw();
    Step(3);
    EXPECT_FLOAT_EQ(BodyYaw(), turned);
}

TEST_F(LookTest, SmoothingBlendsTowardTheDragWithoutRunningAway) {
    constexpr float kDelta = 10;
    struct Case {
        float smoothing;
        float settled;  // the look vector once the steady drag has gone on for a second
    };
    // With a gain of 2 and 10 pixels a frame, the target is 20. Factors above 1 act like 1, and
    // those below 0 act like 0, which lets no movement through. The values between reach the same
    // 20, just later.
    const Case cases[] = {{2, kGain * kDelta}, {1, kGain * kDelta},    {0.75f, kGain * kDelta},
                          {0.5f, kGain * kDelta}, {0.1f, kGain * kDelta}, {0, 0},
                          {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("smoothing " + std::to_string(c.smoothing));
        ASSERT_TRUE(Load());
        Panel()._smoothingFactor = c.smoothing;
        Press(0, kLook);
        float last = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Drag(0, {kDelta, 0});
            const float x = Panel().PlayerJoystickOutputVector().x;
            ASSERT_LE(x, kGain * kDelta + 1e-3f) << "frame " << frame;
            // With the check above, this makes the vector climb steadily and stop at the target.
            // Smoothing that fed back on itself would overshoot or swing.
            ASSERT_GE(x, last - 1e-4f) << "frame " << frame;
            if (c.smoothing >= 1) {
                ASSERT_FLOAT_EQ(x, kGain * kDelta) << "the default is exactly the gained delta";
            }
            last = x;
        }
        // The allowance is 1% of the full vector, 0.2 on 20, because a small factor such as 0.1
        // closes in on the target gradually.
        EXPECT_NEAR(last, c.settled, 0.01f * kGain * kDelta);
        In().TouchUp(0);
        Step();
    }
}

TEST_F(LookTest, StoredSensitivityReplacesTheSceneValue) {
    struct Case {
        const char* name;
        bool stored;
        float value;
        float degreesPerPixel;
    };
    // The first and third rows differ in whether a value exists, not in the value: a stored zero
    // must count as a setting. The 1.5 row gives 3 degrees per pixel, so 10 pixels across turn 30
    // degrees and 6 up give -18.
    const Case cases[] = {
        {"none stored", false, 0, kDegreesPerPixel},
        {"stored", true, 1.5f, 1.5f * kGain},
        {"stored zero keeps the view level and still", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the value stored by the previous case. Preferences are prepared before Load, so
        // that the scene starts with them.
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetFloat(game::Constant::sensitivity, c.value);
        ASSERT_TRUE(Load());
        Press(0, kLook);
        const float yaw = BodyYaw();
        Drag(0, {10, 6});
        EXPECT_NEAR(TurnedSince(yaw), 10 * c.degreesPerPixel, 1e-3f);
        EXPECT_NEAR(Eye().verticalAngle, -6 * c.degreesPerPixel, 1e-4f);
        In().TouchUp(0);
        Step();
    }
}

TEST_F(LookTest, SwitchingToTheDroneTurnsTheDroneWithinItsOwnLimit) {
    ASSERT_TRUE(Load());
    Tap(kDrone);
    ASSERT_EQ(Manager().cameraControl.Get(), FindComponent<CameraControl>("Drone/Eye"));
    auto& droneEye = *FindComponent<CameraControl>("Drone/Eye");
    const float bodyYaw = BodyYaw();
    const float droneYaw = YawOf(*Find("Drone"));
    Press(0, kLook);
    Drag(0, {10, 40});
    EXPECT_NEAR(Mathf::DeltaAngle(droneYaw, YawOf(*Find("Drone"))), 10 * kDegreesPerPixel, 1e-3f);
    EXPECT_FLOAT_EQ(BodyYaw(), bodyYaw) << "the walking body stays as it was";
    // 40 pixels up would be -40 degrees, which the walking camera's limit of 85 would allow; the
    // drone's camera stops at 30.
    EXPECT_NEAR(droneEye.verticalAngle, -30, 1e-4f) << "the drone camera's limit is its own";
}

TEST_F(LookTest, ChangingToTheActiveCameraKeepsItActive) {
    ASSERT_TRUE(Load());
    CameraControl* eye = &Eye();
    // Old and new camera are the same here. Enabling the new one and then disabling the old one
    // would leave the view dark and silent.
    Manager().ChangeCamera(eye);
    EXPECT_EQ(Manager().cameraControl.Get(), eye);
    EXPECT_TRUE(FindComponent<engine::Camera>("Body/Eye")->Enabled());
    EXPECT_TRUE(FindComponent<AudioListener>("Body/Eye")->Enabled());
}

TEST_F(LookTest, ShakeEndsOnTheStartPoseAndAStopLeavesTheCameraWhereItIs) {
    ASSERT_TRUE(Load());
    const Transform& eye = Eye().GetTransform();
    const Vector3 rest = eye.LocalPosition();
    auto offset = [&] { return (eye.LocalPosition() - rest).Magnitude(); };

    // Stopping with no shake started must neither move the camera nor log a missing reference.
    Eye().StopShakeCam();
    Step(2);
    EXPECT_EQ(eye.LocalPosition(), rest) << "nothing to stop";
    EXPECT_FALSE(log.Contains("missing reference"));

    Eye().ShakeCam({15, 0, 15}, 1.0f, 10);
    Step(15);
    EXPECT_GT(offset(), 1e-3f);
    EXPECT_FLOAT_EQ(eye.LocalPosition().y, rest.y) << "the position shakes only across";
    // Together with the 15 frames above this makes 75, past the one-second shake at 60 frames a
    // second.
    Step(60);
    EXPECT_LT(offset(), 1e-4f);

    Eye().ShakeCam({20, 0, 20}, 3.0f, 15);
    Step(20);
    Eye().StopShakeCam();
    // The pose is taken after the stop and must be off the rest pose, or the check below could not
    // tell staying put from returning to the start.
    const Vector3 stopped = eye.LocalPosition();
    ASSERT_GT(offset(), 1e-3f);
    // 200 frames last longer than the 3-second shake, so a shake still running, or its final
    // return to the start, would be noticed.
    Step(200);
    EXPECT_EQ(eye.LocalPosition(), stopped);
    Eye().StopShakeCam();
}

}  // namespace
