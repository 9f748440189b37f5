/*
 * Tests a lever that swings out and back and a zipline that carries the player along a path.
 * LoadRig builds both in one scene, with success events that leave a note for each accepted use.
 * The tests select an item, wait for chosen moments of the motion and check position, controls and
 * sounds there, so their waits depend on the durations set in LoadRig.
 */
#include <gtest/gtest.h>

#include "core/controls/CameraControl.h"
#include "core/player/PlayerController.h"
#include "platform/animation/Animator.h"
#include "tests/world/WorldScene.h"
#include "world/items/LeverSwitch.h"
#include "world/items/Zipline.h"

using namespace engine;
using namespace world_test;

namespace {

class LeverZiplineTest : public WorldScene {
protected:
    // The duration covers one way of the lever's swing, so the default 0.5 makes a full pull last
    // 1 second. The rope runs from z 10 to z 30 in 2 seconds at an even speed.
    void LoadRig(float leverDuration = 0.5f) {
        LoadWorld(json::array(
            {{{"name", "Lever"},
              {"position", {10, 1, 10}},
              {"components",
               {{{"type", "LeverSwitch"},
                 {"switchTrans", "Lever/Handle"},
                 {"duration", leverDuration},
                 {"angle", 60},
                 {"success", Note("pulled")}}}},
              {"children", {{{"name", "Handle"}}}}},
             {{"name", "Rope"},
              {"components",
               {{{"type", "TweenPath"}, {"waypoints", {{0, 5, 10}, {0, 3, 30}}}, {"duration", 2}, {"ease", "Linear"}},
                {{"type", "Zipline"}, {"sourcePath", "Rope#TweenPath"}, {"objectSfx", "Rope/Whirr#ObjectSfx"}, {"success", Note("ride")}}}},
              {"children",
               {{{"name", "Whirr"},
                 {"active", false},
                 {"components",
                  {{{"type", "AudioSource"}, {"clip", "flame"}, {"playOnAwake", false}},
                   {{"type", "ObjectSfx"}, {"audioSource", "Rope/Whirr#AudioSource"}, {"playerOnAwake", false}}}}}}}}}));
    }
    game::LeverSwitch& Lever() { return *FindComponent<game::LeverSwitch>("Lever"); }
    Quaternion Handle() { return Find("Lever/Handle")->GetTransform().LocalRotation(); }
    game::Zipline& Rope() { return *FindComponent<game::Zipline>("Rope"); }
    // Needs both the flag and the visible canvas, so it turns false when either is off.
    bool Controls() { return body->canControl && Shown("Canvas/Controls"); }
};

TEST_F(LeverZiplineTest, EveryPullRaisesSuccessButOnlyARestingLeverSwings) {
    LoadRig();
    Lever().Select();
    Seconds(0.1f);
    Lever().Select();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"pulled", "pulled"}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"click", "crank", "click"}));
    // This is 0.24 seconds after the first pull, when the handle is near 30 of its 60 degrees. Had
    // the second pull restarted the swing, only 0.14 seconds of it would have passed. The next
    // samples fall at 0.74, on the way back, and at 1.04, at rest.
    Seconds(0.14f);
    EXPECT_NEAR(Quaternion::Angle(Handle(), Quaternion::Identity()), 30.0f, 3.0f) << "half way out";
    Seconds(0.5f);
    EXPECT_NEAR(Quaternion::Angle(Handle(), Quaternion::Identity()), 30.0f, 3.0f) << "half way back";
    EXPECT_TRUE(Lever().isActive);
    Seconds(0.3f);
    EXPECT_TRUE(Quaternion::Approx(Handle(), Quaternion::Identity(), 1e-3f));
    EXPECT_FALSE(Lever().isActive);
    Lever().Select();
    EXPECT_TRUE(Lever().isActive) << "at rest again, a pull swings";
}

// With a duration of 0 the lever must not stay active, or it could not swing again; the crank is
// still heard.
TEST_F(LeverZiplineTest, ALeverWithNoDurationCranksAndIsAtRestAtOnce) {
    LoadRig(0);
    Lever().Select();
    EXPECT_FALSE(Lever().isActive);
    EXPECT_TRUE(Quaternion::Approx(Handle(), Quaternion::Identity()));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"click", "crank"}));
}

TEST_F(LeverZiplineTest, TheZiplineCarriesThePlayerAlongItsPathWithoutControls) {
    LoadRig();
    // The angle is kept in a field and in the transform, so both are tilted here to show that the
    // ride levels both.
    body->cameracontrol->verticalAngle = 20;
    body->cameracontrol->GetTransform().SetLocalRotation(Quaternion::Euler(20, 0, 0));
    Rope().Select();
    EXPECT_FALSE(Controls());
    EXPECT_FALSE(Shown("Player/Hands"));
    EXPECT_TRUE(Shown("Rope/Whirr"));
    EXPECT_EQ(body->cameracontrol->verticalAngle, 0);
    EXPECT_TRUE(Quaternion::Approx(body->cameracontrol->GetTransform().LocalRotation(), Quaternion::Identity()));
    Seconds(1);
    Rope().Select();
    EXPECT_EQ(Notes(), std::vector<std::string>{"ride"}) << "a second selection during the ride does nothing";
    EXPECT_GT(BodyTransform().Position().z, 5.0f);
    // Brings the ride to 2.02 seconds, just past the path's duration, so the player is at the last
    // waypoint with controls and hands back.
    Seconds(1.02f);
    EXPECT_TRUE(Vector3::Distance(BodyTransform().Position(), {0, 3, 30}) < 0.05f);
    EXPECT_TRUE(Controls());
    EXPECT_TRUE(Shown("Player/Hands"));
    EXPECT_FALSE(Shown("Rope/Whirr"));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"click", "ziplinedrop"}));
}

TEST_F(LeverZiplineTest, APlayerWhoDiesOnTheRideIsLetGoWithoutControls) {
    LoadRig();
    Rope().Select();
    Seconds(0.5f);
    player->IsDie(2);
    // Gives the ride one frame to notice the death before the position is taken.
    Step(1, kStepDt);
    const Vector3 where = BodyTransform().Position();
    // Longer than the 1.5 seconds the ride had left, so a ride still running would have moved the
    // player.
    Seconds(2);
    EXPECT_FALSE(body->canControl);
    EXPECT_EQ(BodyTransform().Position(), where) << "the ride stopped";
    EXPECT_FALSE(Shown("Rope/Whirr"));
    player->Revive();
    // A selection during a ride leaves no note, so the second one shows that the broken-off ride
    // was fully ended.
    Rope().Select();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"ride", "ride"})) << "the zipline can be ridden again";
}

}  // namespace
