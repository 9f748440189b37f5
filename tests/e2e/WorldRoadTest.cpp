// The interactive world on the chapter rig, driven only through the screen: a checkpoint, three
// hazards and their revivals at the checkpoint, the rate pop-up answered once, a lever that opens
// a door, a trampoline, a zipline, a moving platform and a lift; and two batteries and a gift handed
// to a friend; a keypad, colour buttons and number wheels, aimed at with look drags; a pane the
// drone breaks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PointManager.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/render/TextMesh.h"
#include "platform/services/PhoneServices.h"
#include "platform/services/ServiceScript.h"
#include "platform/services/StoreApp.h"
#include "tests/e2e/MainRoadRig.h"
#include "tests/e2e/RoadFixture.h"
#include "world/hazards/Laser.h"
#include "world/mechanisms/Elevator.h"
#include "world/mechanisms/PlatformMovePath.h"

namespace {

using namespace engine;
using main_road::kFrame;

constexpr const char* kStick = "Rig/Canvas/Controls/Stick";
constexpr const char* kLook = "Rig/Canvas/Look";
constexpr const char* kPickUp = "Rig/Canvas/Controls/PlayerPanel/PickUp";
constexpr const char* kDeadScreen = "Rig/Canvas/Dead";
constexpr const char* kRevive = "Rig/Canvas/Dead/Revive";

// Boots WorldRoad afresh for each test and adds the lookups and the death-and-revival round the
// tests share. ASSERT in a void helper leaves only that helper; the test itself goes on.
class WorldRoadTest : public main_road::RoadFixture {
protected:
    WorldRoadTest() : RoadFixture(kStick, kLook) {}

    void SetUp() override {
        main_road::RegisterTypes();
        Boot("WorldRoad");
        PhoneServices::Current().Store().Install();
        // The rate pop-up step expects exactly one store.open on this record, so whatever was
        // recorded while booting and installing is dropped first.
        PhoneServices::Current().Record().Clear();
    }

    Transform& Body() { return Walker().GetTransform(); }
    Vector3 Where() { return Body().Position(); }
    // Looked up anew on each call, so it can be polled from FramesUntil.
    int RespawnIndex() { return FindComponent<game::PointManager>("Points")->indexRespawnPoint; }

    // Walks with the stick held forward until the player dies, then revives through the death
    // screen and checks the pose it lands at.
    void DieAndRevive(const std::string& hazard) {
        SCOPED_TRACE(hazard);
        HoldStick({0, 1});
        // 400 frames of 0.02 s are 8 s of play, longer than the usual 6 s, because the walk from
        // the checkpoint to the farther hazards is part of the wait.
        ASSERT_TRUE(FramesUntil([&] { return ThePlayer().isDie; }, 400));
        // The finger lifts before the revival; a stick still held would walk the player off the
        // respawn point before the pose is compared.
        ReleaseStick();
        EXPECT_FALSE(Walker().canControl);
        ASSERT_TRUE(FramesUntil([&] { return Shown(kDeadScreen); }, 200));
        // This helper runs three times in one test, so a Revive1 line from an earlier death must
        // not satisfy the wait below.
        log.Clear();
        Tap(kRevive);
        // Only 5 frames are allowed, so the pose is read right after the landing.
        ASSERT_TRUE(FramesUntil([&] { return log.Contains("MainRoad: Revive1"); }, 5)) << log.Dump();
        // The respawn point is fixed to number 1, so the checkpoint has to be crossed before this
        // helper is used.
        const Transform& respawn = Find("Points/Respawn1")->GetTransform();
        EXPECT_NEAR((Where() - respawn.Position()).Magnitude(), 0, 1e-3f);
        EXPECT_TRUE(Quaternion::Approx(Body().Rotation(), respawn.Rotation()));
        EXPECT_TRUE(Walker().canControl);
    }
};

// One continuous journey: each block starts where the one before left the player, with the stick
// at times still held, so blocks cannot be reordered or run alone.
TEST_F(WorldRoadTest, CheckpointHazardsRevivalsRatePopUpLeverTrampolineZiplinePlatformAndLift) {
    ASSERT_FALSE(log.HasErrors()) << log.Dump();
    {
        SCOPED_TRACE("cross the checkpoint");
        HoldStick({0, 1});
        ASSERT_TRUE(FramesUntil([&] { return RespawnIndex() == 1; }));
        // The laser is seen working before the player walks into it, so the death that follows has
        // a live beam behind it.
        EXPECT_TRUE(FindComponent<game::Laser>("Laser")->isActive);
        EXPECT_TRUE(Shown("Laser/Beam"));
    }
    DieAndRevive("the laser");
    EXPECT_EQ(Plays("laserhit"), 1);
    DieAndRevive("the mine");
    EXPECT_FALSE(Shown("Mine/Model"));
    EXPECT_EQ(Plays("seamine"), 1);
    DieAndRevive("the flame jet, past the spent mine");
    // Plays counts from the start of the trace, so a count still at 1 shows the walk past the mine
    // did not set it off again.
    EXPECT_EQ(Plays("seamine"), 1);
    {
        SCOPED_TRACE("the rate pop-up, answered once");
        LookDrag({180, 0});  // turn round, towards -x
        // This finger stays down through the pop-up and beyond it; the walk to x -7.6 and on to
        // the lever needs no new HoldStick.
        HoldStick({0, 1});
        ASSERT_TRUE(FramesUntil([&] { return Shown("Rig/Canvas/Rate"); }));
        // 16 frames, 0.32 s, pass before the game is expected to stand still.
        Frames(16);
        EXPECT_EQ(Time::TimeScale(), 0);
        Tap("Rig/Canvas/Rate/Panel/Star2");
        EXPECT_TRUE(Shown("Rig/Canvas/Rate/Panel/Star2/Lit"));
        EXPECT_FALSE(Shown("Rig/Canvas/Rate/Panel/Star3/Lit"));
        Tap("Rig/Canvas/Rate/Panel/Continue");
        EXPECT_EQ(PhoneServices::Current().Record().Count("store.open"), 1) << "the store page opens";
        EXPECT_EQ(Prefs::GetInt("IsRate"), 1);
        EXPECT_EQ(Time::TimeScale(), 1);
        // Walks on, then waits the same 16 frames as before, so a second pop-up would have had
        // time to show and stop the clock.
        ASSERT_TRUE(FramesUntil([&] { return Where().x < -7.6f; }));
        Frames(16);
        EXPECT_FALSE(Shown("Rig/Canvas/Rate")) << "asked again, it does not show";
        EXPECT_EQ(Time::TimeScale(), 1);
    }
    {
        SCOPED_TRACE("the lever opens the door");
        ASSERT_TRUE(FramesUntil([&] { return Shown(kPickUp); })) << "the lever comes in sight";
        ReleaseStick();
        Tap(kPickUp);
        // 30 frames give the leaf 0.6 s to finish its quarter turn about the vertical axis.
        Frames(30);
        EXPECT_TRUE(Quaternion::Approx(Find("Door/Leaf")->GetTransform().LocalRotation(), Quaternion::Euler(0, 90, 0), 1e-3f));
        EXPECT_EQ(Plays("crank"), 1);
    }
    {
        SCOPED_TRACE("the trampoline");
        HoldStick({0, 1});
        // Losing control marks the moment the trampoline takes over. The stick is let go in the
        // air, so the landing at x -20 is not blurred by walking on.
        ASSERT_TRUE(FramesUntil([&] { return !Walker().canControl; }));
        ReleaseStick();
        EXPECT_EQ(Plays("bounce"), 1);
        ASSERT_TRUE(FramesUntil([&] { return Walker().canControl; }, 60));
        EXPECT_NEAR(Where().x, -20, 0.05f);
        EXPECT_EQ(Plays("jump"), 1);
    }
    {
        SCOPED_TRACE("the zipline");
        HoldStick({0, 1});
        ASSERT_TRUE(FramesUntil([&] { return Shown(kPickUp); })) << "the rope's grip comes in sight";
        ReleaseStick();
        Tap(kPickUp);
        EXPECT_FALSE(Walker().canControl);
        EXPECT_TRUE(Shown("Rope/Whirr"));
        // Control comes back when the ride ends; 80 frames allow it 1.6 s.
        ASSERT_TRUE(FramesUntil([&] { return Walker().canControl; }, 80));
        // Compares all three axes, so the player must also be down at ground height, 0.05.
        EXPECT_LT(Vector3::Distance(Where(), {-32, 0.05f, 5}), 0.05f) << "let go at the rope's end";
        EXPECT_FALSE(Shown("Rope/Whirr"));
        EXPECT_EQ(Plays("ziplinedrop"), 1);
    }
    // Steps aboard a platform whose pad starts it, stands still and checks it carries the player
    // to `end` without sliding.
    auto ride = [&](const std::string& floor, const std::function<bool()>& started, Vector3 end) {
        SCOPED_TRACE(floor);
        // A live reference: its position is read again on each frame of the ride below.
        Transform& platform = Find(floor)->GetTransform();
        HoldStick({0, 1});
        ASSERT_TRUE(FramesUntil(started)) << "stepping on its pad starts it";
        ReleaseStick();
        // One more frame after the lift of the finger, so the position stored next is that of a
        // player standing still.
        Frames();
        ASSERT_EQ(Body().Parent(), &platform);
        // The place on the platform, in the platform's own space. It stays the same while the
        // player is carried and changes if the player slides or is left behind.
        const Vector3 aboard = Body().LocalPosition();
        ASSERT_TRUE(FramesUntil([&] { return Vector3::Distance(platform.Position(), end) < 1e-3f; }, 100));
        // Two further frames show that the player is still aboard once the platform has arrived.
        Frames(2);
        EXPECT_EQ(Body().Parent(), &platform);
        EXPECT_NEAR((Body().LocalPosition() - aboard).Magnitude(), 0, 1e-3f) << "carried, not sliding";
        EXPECT_NEAR(Vector3::Distance(Where(), platform.TransformPoint(aboard)), 0, 1e-3f);
    };
    // The flag that tells of the start may sit on another object than the floor that moves:
    // FerryPath for Ferry, and Lift for Lift/Floor.
    ride("Ferry", [&] { return FindComponent<game::PlatformMovePath>("FerryPath")->isMove; }, {-47, 0.1f, 5});
    ride("Lift/Floor", [&] { return FindComponent<game::Elevator>("Lift")->canmove; }, {-53, 3.1f, 5});
    // The floor's own position ends at height 3.1 and the player stands above it.
    EXPECT_GT(Where().y, 3.1f) << "up on the lift";
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

// The items are taken in the order they stand along the way, because each walk ends at the first
// thing that brings up the pick-up button.
TEST_F(WorldRoadTest, BatteriesAndAGiftForAFriendThroughThePickUpButton) {
    ASSERT_FALSE(log.HasErrors()) << log.Dump();
    LookDrag({180, 0});  // turn round, towards -z: the items stand at eye height along the way
    auto pickUpNext = [&](const std::string& what) {
        SCOPED_TRACE(what);
        HoldStick({0, 1});
        // FramesUntil tests its condition before it steps, so this relies on the button having
        // gone after the previous item; left showing, it would end the walk at once.
        ASSERT_TRUE(FramesUntil([&] { return Shown(kPickUp); })) << "comes in sight";
        ReleaseStick();
        Tap(kPickUp);
    };
    pickUpNext("battery 1");
    EXPECT_FALSE(Shown("Battery1"));
    pickUpNext("battery 2");
    EXPECT_FALSE(Shown("Battery2"));
    pickUpNext("the gift");
    EXPECT_FALSE(Shown("Present"));
    EXPECT_TRUE(Shown("HandItems/Gift")) << "carried in hand";
    EXPECT_FALSE(Shown("Rig/Canvas/Controls/PlayerPanel/Drone")) << "no drone while carrying a gift";
    pickUpNext("the friend");
    EXPECT_FALSE(Shown("HandItems/Gift"));
    EXPECT_TRUE(Shown("HandItems/Remote"));
    EXPECT_TRUE(Shown("Rig/Canvas/Controls/PlayerPanel/Drone")) << "the drone buttons come back";
    // 0.6 s for the gift to settle before its place in the hand is measured.
    Frames(30);
    const Transform& gift = Find("Friend/Hand/Present")->GetTransform();
    EXPECT_EQ(gift.LocalPosition(), Vector3{}) << "in the friend's hand";
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

TEST_F(WorldRoadTest, KeypadColourButtonsAndNumberWheelsAimedAtFromTheStart) {
    ASSERT_FALSE(log.HasErrors()) << log.Dump();
    // The locks stand round the start at eye height, each part at its own heading (degrees from
    // the start's facing, negative to the left); a drag of one pixel turns the eye one degree.
    float heading = 0;
    auto press = [&](const std::string& part, float at) {
        SCOPED_TRACE(part);
        // Drags by the difference from the last heading: key 2 at -100 takes -100 pixels from the
        // start, key 1 at -110 then takes -10, and key 3 at -90 takes +20. A look drag made
        // outside this lambda would put the later ones off.
        LookDrag({(at - heading) / main_road::kDegreesPerPixel, 0});
        heading = at;
        ASSERT_TRUE(Shown(kPickUp)) << "aimed at";
        Tap(kPickUp);
    };
    // True only when the leaf has reached the full 90 degrees, so a door still on its way counts
    // as closed.
    auto opened = [&](const std::string& door) {
        return Quaternion::Approx(Find(door + "/Leaf")->GetTransform().LocalRotation(), Quaternion::Euler(0, 90, 0), 1e-3f);
    };
    {
        SCOPED_TRACE("the keypad");
        // The keys stand 1, 2, 3 from left to right but are pressed 2, 1, 3, the order the display
        // shows at the end.
        press("key 2", -100);
        press("key 1", -110);
        EXPECT_FALSE(opened("KeypadDoor")) << "half a code";
        press("key 3", -90);
        Frames(30);
        EXPECT_TRUE(opened("KeypadDoor"));
        EXPECT_EQ(FindComponent<TextMesh>("Keypad/Display")->text, "213");
    }
    {
        SCOPED_TRACE("the colour buttons");
        // Again not the order they stand in: buttons 0, 1 and 2 are at -75, -65 and -55.
        press("button 2", -55);
        press("button 0", -75);
        press("button 1", -65);
        Frames(30);
        EXPECT_TRUE(opened("ColourDoor"));
    }
    {
        SCOPED_TRACE("the number wheels");
        press("wheel 1, from 8 round to 1", -30);
        // 55 frames are 1.1 s, just past the turn, so the closed door below is judged with this
        // wheel at rest.
        Frames(55);  // a turn takes a second
        EXPECT_FALSE(opened("WheelDoor")) << "one wheel still wrong";
        press("wheel 0, from 1 to 2", -40);
        // 1.6 s covers the second wheel's turn and leaves 0.6 s for the door, as long as the other
        // doors get.
        Frames(80);
        EXPECT_TRUE(opened("WheelDoor"));
        EXPECT_EQ(Plays("rotate"), 2);
    }
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

TEST_F(WorldRoadTest, TheDroneFlownIntoAPaneBreaksIt) {
    ASSERT_FALSE(log.HasErrors()) << log.Dump();
    // Copied before the flight, as the pane is gone when the shards are compared with it.
    const Vector3 pane = Find("Pane")->GetTransform().Position();
    Tap("Rig/Canvas/Controls/PlayerPanel/Drone");
    ASSERT_TRUE(Shown("Rig/Canvas/Controls/DronePanel"));
    // Done once the drone panel is up, so the drag turns the drone and not the player. AimAt
    // corrects the yaw first and then measures the pitch; from there holding the stick forward is
    // enough to reach the pane.
    AimAt("Rig/Drone/Eye", "Rig/Drone", pane);
    HoldStick({0, 1});
    // Shown is false for a missing object as well as an inactive one, so this holds whether the
    // pane is removed or hidden.
    ASSERT_TRUE(FramesUntil([&] { return !Shown("Pane"); })) << "flown into it";
    ReleaseStick();
    EXPECT_EQ(Plays("breakglass"), 1);
    const Object* shards = Find("PaneShards");
    ASSERT_NE(shards, nullptr) << "the shards take the pane's place";
    EXPECT_NEAR(Vector3::Distance(shards->GetTransform().Position(), pane), 0, 1e-3f);
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

}  // namespace
