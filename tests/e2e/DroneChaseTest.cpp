// A drone run, a chase around a crate and a door, played only through the screen: the drone
// button, the stick, the look panel, the teleport and revive buttons, and walking into volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "characters/BrakkaControl.h"
#include "characters/NpcControl.h"
#include "characters/ScourellaControl.h"
#include "core/ChapterManager.h"
#include "core/PointManager.h"
#include "core/ReviveManager.h"
#include "core/player/DroneController.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/localization/Localization.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/services/PhoneServices.h"
#include "platform/services/ServiceScript.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "tests/e2e/DroneChaseRig.h"
#include "tests/e2e/MainRoadRig.h"
#include "tests/e2e/RoadFixture.h"
#include "world/locks/ClickLock.h"

namespace {

using namespace engine;
using namespace main_road;

// Tap() and Shown() take these scene paths, so moving or renaming an object in the scene means
// changing its path here too.
constexpr const char* kStick = "Rig/Canvas/Controls/Stick";
constexpr const char* kLook = "Rig/Canvas/Look";
constexpr const char* kPlayerPanel = "Rig/Canvas/Controls/PlayerPanel";
constexpr const char* kDronePanel = "Rig/Canvas/Controls/DronePanel";
constexpr const char* kDroneButton = "Rig/Canvas/Controls/PlayerPanel/Drone";
constexpr const char* kTeleport = "Rig/Canvas/Controls/PlayerPanel/Teleport";
constexpr const char* kBack = "Rig/Canvas/Controls/DronePanel/Back";
constexpr const char* kDeadScreen = "Rig/Canvas/Dead";
constexpr const char* kRevive = "Rig/Canvas/Dead/Revive";

// The crate's footprint on the ground (centre (0, 9), size 4 x 2).
constexpr float kCrateMinX = -2, kCrateMaxX = 2, kCrateMinZ = 8, kCrateMaxZ = 10;

// The scene's chaser is one of the two hostile kinds: each arms its kill per chase and shows the
// death screen after its own delay.
struct ChaserCase {
    // Written into the scene wherever "BrakkaControl" stands, and also used as the suffix of the
    // test's name, so it must be a registered component name made of characters gtest accepts.
    const char* type;
    // Seconds from the kill to the death screen; the test divides it by kFrame to check the screen
    // shortly before it is due.
    float deathDelay;
    // Plain function pointers, so that one table can hold readers for two different component
    // types.
    bool (*chasing)(const Object&);
    bool (*armed)(const Object&);
};

// The component is dereferenced unchecked: the object must carry a T. SetUp sees to that by
// writing the same row's type into the scene.
template <class T>
bool Chasing(const Object& o) {
    return o.GetComponent<T>()->isChase;
}
// True before a chase has killed, false after the kill; the first test checks both sides.
template <class T>
bool Armed(const Object& o) {
    return o.GetComponent<T>()->canKillPLayer;
}

// In a row the name and the type of both readers must agree. A row naming one kind and reading the
// other would look for a component the chaser doesn't have.
const ChaserCase kChasers[] = {
    {"BrakkaControl", 2.0f, &Chasing<game::BrakkaControl>, &Armed<game::BrakkaControl>},
    {"ScourellaControl", 1.5f, &Chasing<game::ScourellaControl>, &Armed<game::ScourellaControl>},
};

// Boots the DroneChase scene once per test with the row's chaser in it. The tests act through
// taps, the stick and Act(), then read components to see the result; the helpers below look
// objects up again on each call and keep no state of their own.
class DroneChaseTest : public RoadFixture, public testing::WithParamInterface<ChaserCase> {
protected:
    // The base fixture needs both paths: the stick for HoldStick() and ReleaseStick(), the look
    // panel for turning.
    DroneChaseTest() : RoadFixture(kStick, kLook) {}

    void SetUp() override {
        // Registration comes before Boot, because the scene refers to component types by name.
        drone_chase::RegisterTypes();
        Boot("DroneChase", [](Content& c) {
            // Paid buttons go through the simulated rewarded advertisement.
            std::string text = ReadJson(kData / "scenes/DroneChase.json").dump();
            // Searching on from at + 1 keeps the loop finite: in the Brakka row the name is
            // replaced by itself and would otherwise be found at the same place again.
            // "ScourellaControl" doesn't contain the searched name, so its row ends as well.
            for (size_t at = text.find("BrakkaControl"); at != std::string::npos; at = text.find("BrakkaControl", at + 1))
                text.replace(at, std::string("BrakkaControl").size(), GetParam().type);
            // The swap was made on the text, so it reached the name wherever it occurs, not just
            // in one field; parsing again gives a tree to edit.
            nlohmann::json scene = nlohmann::json::parse(text);
            // Relies on the advertising component being the first one listed on the "Ads" object.
            for (auto& object : scene["objects"])
                if (object["name"] == "Ads") object["components"][0]["canShowAds"] = true;
            // Added under the scene's own path, so the edited copy takes the place of the one read
            // from the folder.
            c.AddFile("scenes/DroneChase.json", scene);
        });
    }

    // --- what the scene shows ---

    game::DroneController& Drone() { return *ThePlayer().droneController; }
    // Asked for by the base type, which lets the same test body drive either kind of chaser.
    game::NpcControl& Chaser() { return *FindComponent<game::NpcControl>("Chaser"); }
    bool Chasing() { return GetParam().chasing(*Find("Chaser")); }
    bool Armed() { return GetParam().armed(*Find("Chaser")); }
    // The walking body's position, also while the drone is being flown; DroneAt() gives the
    // drone's.
    Vector3 Where() { return Walker().GetTransform().Position(); }
    Vector3 DroneAt() { return Drone().GetTransform().Position(); }
    Transform& Pose(const std::string& path) { return Find(path)->GetTransform(); }
    // A running total, so the tests compare it with a count taken just before the tap.
    int Shows() { return PhoneServices::Current().Record().Count("mediation.rewarded.show"); }
    // The light is the renderer's second material; "-" stands for a renderer with fewer than two.
    std::string Indicator() {
        const auto& materials = FindComponent<Renderer>("Switch")->SharedMaterials();
        return materials.size() < 2 ? "-" : materials[1]->Name();
    }
    // Distance on the ground, height ignored: (0, 0, 0) and (3, 5, 4) are 5 apart.
    static float Horizontal(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // A quaternion and its negative are the same turn, hence the inner abs: a dot of -1 passes
    // like 1. For unit quaternions the tolerance allows a difference of about 0.16 degrees.
    static bool SameRotation(Quaternion a, Quaternion b) {
        const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        return std::abs(std::abs(dot) - 1) < 1e-6f;
    }

};

// One continuous run: each block starts from the state the one before left behind, so the blocks
// can't be reordered or run alone.
TEST_P(DroneChaseTest, DroneOpensTheGateThenAChaserKillsARevivedPlayerWalksThroughADoor) {
    ASSERT_FALSE(log.HasErrors()) << log.Dump();
    const Vector3 switchAt = Pose("Switch").Position();

    {
        SCOPED_TRACE("the chapter starts the drone's engine");
        // Step1 is the sign that the chapter script has started; checking the drone earlier could
        // still find it where it was parked.
        ASSERT_TRUE(FramesUntil([&] { return log.Contains("DroneChase: Step1"); }));
        Frames();
        EXPECT_EQ(DroneAt(), Pose("Points/DroneStart").Position()) << "moved from where it was parked";
        EXPECT_TRUE(SameRotation(Pose("Rig/Drone").Rotation(), Pose("Points/DroneStart").Rotation()));
        EXPECT_TRUE(Drone().animator->IsInState("Hover"));
        EXPECT_TRUE(Shown(kDroneButton));
        EXPECT_TRUE(Shown(kTeleport));
        EXPECT_FALSE(Drone().canControl);
    }
    // Kept as the reference for the later checks that neither flying nor docking the drone moves
    // the body.
    const Vector3 parkedBody = Where();
    {
        SCOPED_TRACE("the drone button hands the controls to the drone");
        // Other buttons click too, so the sound is checked as one more than before the tap.
        const int clicks = Plays("click");
        Tap(kDroneButton);
        EXPECT_EQ(Plays("click"), clicks + 1);
        EXPECT_TRUE(Shown(kDronePanel));
        EXPECT_FALSE(Shown(kPlayerPanel));
        EXPECT_EQ(ThePlayer().controlState, game::ControlState::DroneControl);
        EXPECT_TRUE(Drone().canControl);
        EXPECT_TRUE(Drone().characterController->Enabled());
        EXPECT_TRUE(Drone().audioSource->IsPlaying()) << "the engine sound";
        EXPECT_TRUE(FindComponent<Camera>("Rig/Drone/Eye")->Enabled());
        EXPECT_FALSE(FindComponent<Camera>("Body/Eye")->Enabled());
    }
    {
        SCOPED_TRACE("look at the switch and fly into it");
        ASSERT_TRUE(Act({{"lookAt", "Switch"}, {"within", 0.01}}));
        // Measured after the turn, from the drone's present place; this direction is used again
        // below to check the flight path.
        const Vector3 to = (switchAt - DroneAt()).Normalized();
        // A dot above 0.9999 between unit vectors means less than about 0.8 degrees off.
        EXPECT_GT(Vector3::Dot(Pose("Rig/Drone/Eye").Forward(), to), 0.9999f) << "the look turns the drone and tilts its eye";
        // The root takes only the heading and the eye takes the tilt. A heading of 45 means the
        // switch lies as far along x as along z from the drone.
        EXPECT_NEAR(Pose("Rig/Drone").EulerAngles().y, 45, 0.01f);

        const Vector3 from = DroneAt();
        HoldStick({0, 1});
        // These frames let the stick take hold, so the speed measured next covers steady flight.
        Frames(3);
        const Vector3 a = DroneAt();
        Frames(10);
        // Ten steps at full speed: a climbing path must be neither slower nor faster than a level
        // one.
        EXPECT_NEAR(Vector3::Distance(a, DroneAt()), 10 * Drone().speed * kFrame, 0.01f);
        game::ClickLock& lock = *FindComponent<game::ClickLock>("Switch");
        ASSERT_TRUE(FramesUntil([&] { return lock.isOpen; }));
        // Straight along the look, climbing with the pitch.
        const Vector3 flown = DroneAt() - from;
        // Compares the whole flight from rest with the direction to the switch, so a sideways
        // drift at any stage would show.
        EXPECT_GT(Vector3::Dot(flown.Normalized(), to), 0.9999f);
        EXPECT_GT(DroneAt().y, from.y + 0.5f);
        EXPECT_TRUE(log.Contains("DroneChase: switch opened"));
        EXPECT_EQ(Plays("unlock"), 1);
        EXPECT_EQ(Indicator(), "ReaderDone");
        EXPECT_FALSE(lock.m_collider->Enabled());
        ReleaseStick();
        // Taken right after the release and compared exactly: even a small glide in the next
        // frames fails.
        const Vector3 stopped = DroneAt();
        Frames(3);
        EXPECT_EQ(DroneAt(), stopped) << "no inertia";
        EXPECT_EQ(Where(), parkedBody) << "the walking body stays put";
    }
    {
        SCOPED_TRACE("the switch's gate slides up after its delay");
        Transform& leaf = Pose("Gate/Leaf");
        // The sound has already played although the leaf hasn't moved: it belongs to the opening,
        // not to the end of the delay.
        EXPECT_EQ(Plays("opendoor"), 1);
        Frames(20);
        EXPECT_EQ(leaf.LocalPosition(), Vector3{}) << "still in its delay";
        // With the 20 still frames above, this brackets the delay: the leaf may start neither
        // before them nor more than 20 frames after.
        ASSERT_TRUE(FramesUntil([&] { return leaf.LocalPosition().y > 0; }, 20));
        ASSERT_TRUE(FramesUntil([&] { return leaf.LocalPosition().y >= 3; }, 60));
        // Further frames after reaching 3, so the exact check shows that the leaf has come to rest
        // without overshooting.
        Frames(5);
        EXPECT_EQ(leaf.LocalPosition(), (Vector3{0, 3, 0}));
    }
    {
        SCOPED_TRACE("back on foot, the teleport button docks the drone");
        Tap(kBack);
        EXPECT_TRUE(Shown(kPlayerPanel));
        EXPECT_FALSE(Shown(kDronePanel));
        EXPECT_EQ(ThePlayer().controlState, game::ControlState::PlayerControl);
        EXPECT_FALSE(Drone().canControl);
        EXPECT_FALSE(Drone().characterController->Enabled());
        EXPECT_FALSE(Drone().audioSource->IsPlaying());
        EXPECT_TRUE(FindComponent<Camera>("Body/Eye")->Enabled());

        const int clicks = Plays("click");
        Tap(kTeleport);
        EXPECT_EQ(Plays("click"), clicks + 1);
        const Transform& dock = Pose("Points/DroneDock");
        // Compared exactly, as the teleport sets the dock's position instead of flying there.
        EXPECT_EQ(DroneAt(), dock.Position());
        EXPECT_TRUE(SameRotation(Pose("Rig/Drone").Rotation(), dock.Rotation()));
        EXPECT_TRUE(Drone().characterController->Enabled()) << "a teleport switches the parked collider on";
        EXPECT_EQ(Where(), parkedBody);
    }
    {
        SCOPED_TRACE("the chaser runs around the crate and kills");
        game::NpcControl& chaser = Chaser();
        EXPECT_TRUE(Armed());
        // The panel is back on the player, so the same stick that flew the drone now walks the
        // body.
        HoldStick({0, 1});
        ASSERT_TRUE(FramesUntil([&] { return Chasing(); })) << "walking into the chase zone";
        ReleaseStick();
        EXPECT_TRUE(chaser.agent->Enabled());
        // The agent must have taken the running speed by the time the chase is seen.
        EXPECT_FLOAT_EQ(chaser.agent->speed, chaser.speedRun);

        bool passedBeside = false;
        std::vector<Vector3> inside;
        // The condition doubles as a probe: it samples the chaser's position on each check and
        // ends the wait when the player dies.
        ASSERT_TRUE(FramesUntil([&] {
            const Vector3 p = chaser.GetTransform().Position();
            // Strict bounds: a chaser at (1, 9) is inside, one at (2.5, 9) is only beside the
            // crate and sets the flag below.
            if (p.x > kCrateMinX && p.x < kCrateMaxX && p.z > kCrateMinZ && p.z < kCrateMaxZ) inside.push_back(p);
            if (p.z > kCrateMinZ && p.z < kCrateMaxZ) passedBeside = true;
            return ThePlayer().isDie;
        }));
        // gtest evaluates the message only on failure, when the list has an entry, so front()
        // isn't called on an empty list.
        EXPECT_TRUE(inside.empty()) << "first inside the crate at " << inside.front().x << ", " << inside.front().z;
        EXPECT_TRUE(passedBeside) << "the chaser came level with the crate: else its footprint proves nothing";
        EXPECT_LT(Horizontal(chaser.GetTransform().Position(), Where()), 1.6f) << "killed within reach";
        EXPECT_FALSE(chaser.agent->Enabled());
        EXPECT_FALSE(Armed()) << "one kill per chase";
        EXPECT_FALSE(Walker().canControl);
        Frames();
        EXPECT_TRUE(chaser.animator->IsInState("Attack"));
    }
    {
        SCOPED_TRACE("the death screen after the chaser's delay");
        // Brakka's row runs 2.0 / kFrame - 10 frames, Scourella's 1.5 / kFrame - 10. With the
        // limit of 20 below, the screen must come close to its own delay.
        Frames(static_cast<int>(GetParam().deathDelay / kFrame) - 10);
        EXPECT_FALSE(Shown(kDeadScreen)) << "the chaser's delay after the kill";
        EXPECT_TRUE(Vector3::Distance(Pose("Body/Eye").Position(), Pose("Chaser/KillPose").Position()) < 1e-3f)
            << "the camera is pulled in to the kill pose";
        ASSERT_TRUE(FramesUntil([&] { return Shown(kDeadScreen); }, 20));
        // The death screen stops game time; the revive further down has to set it back to 1.
        EXPECT_EQ(Time::TimeScale(), 0);
        EXPECT_EQ(FindComponent<AudioSource>("Rig/Audio/Music")->Clip()->Name(), "track1");
    }
    {
        SCOPED_TRACE("a paid revive");
        ServiceRecord& calls = PhoneServices::Current().Record();
        // The first advertisement is closed before its reward: nothing is granted, and none is left.
        PhoneServices::Current().Script().Push("mediation.rewarded.show", ServiceOutcome::Dismissed(0.5f));
        int shows = Shows();
        Tap(kRevive);
        EXPECT_EQ(Shows(), shows + 1);
        // Well past the half second after which the advertisement is dismissed, so a wrongly
        // granted revive would have shown by now.
        Frames(60);
        EXPECT_TRUE(Shown(kDeadScreen)) << "no reward, no revive";
        EXPECT_TRUE(ThePlayer().isDie);
        const int loads = calls.Count("mediation.rewarded.load");
        Tap(kRevive);
        EXPECT_EQ(Shows(), shows + 1) << "nothing ready: the press only asks for a load";
        EXPECT_EQ(calls.Count("mediation.rewarded.load"), loads + 1);
        // Gives the requested load time to finish; the next tap relies on an advertisement being
        // ready.
        Frames(5);
        EXPECT_TRUE(Shown(kDeadScreen));

        shows = Shows();
        Tap(kRevive);
        EXPECT_EQ(Shows(), shows + 1);
        EXPECT_TRUE(Shown(kDeadScreen)) << "the revive waits for the reward";
        EXPECT_TRUE(ThePlayer().isDie);
        // The handler's log line marks the end of the wait; the body's place and control are
        // checked only after it.
        ASSERT_TRUE(FramesUntil([&] { return log.Contains("DroneChase: Revive0"); }, 60));
        EXPECT_FALSE(Shown(kDeadScreen));
        EXPECT_EQ(Time::TimeScale(), 1);
        EXPECT_FALSE(ThePlayer().isDie);
        const Transform& respawn = Pose("Points/Respawn0");
        EXPECT_NEAR(Vector3::Distance(Where(), respawn.Position()), 0, 1e-3f);
        EXPECT_TRUE(SameRotation(Walker().GetTransform().Rotation(), respawn.Rotation()));
        EXPECT_TRUE(Walker().canControl);
    }
    {
        SCOPED_TRACE("the hatch opens on the way in and closes on the way out");
        Transform& leaf = Pose("Hatch/Leaf");
        // The gate used the same sound earlier, so the hatch is counted from here.
        const int doors = Plays("opendoor");
        ASSERT_TRUE(Act({{"walkTo", "HatchZone"}}));
        EXPECT_EQ(Plays("opendoor"), doors + 1);
        Frames(5);
        // Checked partway, so a leaf that jumps straight to its open angle fails.
        EXPECT_FALSE(SameRotation(leaf.LocalRotation(), Quaternion::Identity())) << "swinging";
        Frames(30);
        EXPECT_TRUE(SameRotation(leaf.LocalRotation(), Quaternion::Euler(0, 90, 0)));
        // Guards the next step: the closing must come from walking out, which needs the body to be
        // still inside.
        EXPECT_GT(Where().z, -11.5f) << "still inside the zone";

        HoldStick({0, 1});
        // Closing plays the same clip as opening, so the second play since entering marks the way
        // out.
        ASSERT_TRUE(FramesUntil([&] { return Plays("opendoor") == doors + 2; }));
        ReleaseStick();
        EXPECT_LT(Where().z, -11);
        // As many frames as the opening was given above, 5 + 30.
        Frames(35);
        EXPECT_TRUE(SameRotation(leaf.LocalRotation(), Quaternion::Identity()));
    }
    // Catches an error logged anywhere along the run, even where no check looked at its effect.
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

// The chaser reaches the walking body while the player flies the drone: the death hands the
// controls back to the body, and the revived body walks.
TEST_P(DroneChaseTest, ADeathWhileFlyingHandsTheControlsBackToTheBody) {
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("DroneChase: Step1"); }));
    Frames();
    HoldStick({0, 1});
    ASSERT_TRUE(FramesUntil([&] { return Chasing(); }));
    // Let go before the tap, so the drone doesn't start with a stick held from walking.
    ReleaseStick();
    Tap(kDroneButton);
    ASSERT_EQ(ThePlayer().controlState, game::ControlState::DroneControl);
    // The stick now flies the drone while the body stands still, which lets the chaser catch it.
    HoldStick({0, 1});
    ASSERT_TRUE(FramesUntil([&] { return ThePlayer().isDie; }));
    // Taken with the stick still held, so the next frames show whether the input is really cut
    // off.
    const Vector3 parked = DroneAt();
    Frames(3);
    EXPECT_EQ(DroneAt(), parked) << "the held stick no longer flies the drone";
    ReleaseStick();
    EXPECT_EQ(ThePlayer().controlState, game::ControlState::PlayerControl);
    EXPECT_TRUE(Shown(kPlayerPanel));
    EXPECT_FALSE(Shown(kDronePanel));
    EXPECT_FALSE(Drone().canControl);
    EXPECT_FALSE(Drone().audioSource->IsPlaying());
    EXPECT_TRUE(FindComponent<Camera>("Body/Eye")->Enabled());
    EXPECT_FALSE(FindComponent<Camera>("Rig/Drone/Eye")->Enabled());
    // The body gets the controls back but stays locked until the revive.
    EXPECT_FALSE(Walker().canControl);

    // The limit has to cover the longer of the two chaser delays.
    ASSERT_TRUE(FramesUntil([&] { return Shown(kDeadScreen); }, 200));
    // No dismissal is scripted here, so the first tap is enough to earn the revive.
    Tap(kRevive);
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("DroneChase: Revive0"); }, 60));
    EXPECT_TRUE(Walker().canControl);
    EXPECT_TRUE(Walker().characterController->Enabled());
    EXPECT_FALSE(Drone().characterController->Enabled()) << "the parked drone stays off";
    const Vector3 at = Where();
    HoldStick({0, 1});
    Frames(10);
    ReleaseStick();
    // The factor 0.9 asks for at least nine full steps out of ten, leaving room for the first one.
    EXPECT_GT(Vector3::Distance(at, Where()), 10 * Walker().speed * kFrame * 0.9f);
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

// Runs both tests for each row. The row's type ends the name, as in
// Chasers/DroneChaseTest.ADeathWhileFlyingHandsTheControlsBackToTheBody/BrakkaControl.
INSTANTIATE_TEST_SUITE_P(Chasers, DroneChaseTest, testing::ValuesIn(kChasers),
                         [](const testing::TestParamInfo<ChaserCase>& info) { return std::string(info.param.type); });

}  // namespace
