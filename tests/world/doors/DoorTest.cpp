/*
 * Checks three kinds of door through a loaded scene: two leaves that part, one leaf that swings
 * and one panel that slides. A test loads the scene, calls a door operation directly or by name,
 * advances whole frames and compares leaf poses, played clips or the doorway's gate. The audio
 * trace is shared state, so it is cleared after loading and again where a test's own preparation
 * could add to it. Time passes only through stepped frames, which lets a test look at a door
 * between the call and its first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/types/AudioTypes.h"
#include "app/types/CoreTypes.h"
#include "platform/SceneEvent.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/AudioRig.h"
#include "support/EngineFixture.h"
#include "app/types/WorldTypes.h"
#include "world/doors/DoubleDoor.h"
#include "world/doors/SingleDoor.h"
#include "world/doors/SlidingDoor.h"

using namespace engine;
using nlohmann::json;

namespace {

// One door of each kind, every leaf a child of its door, and an audio rig with sound on.
// Durations and delays are whole multiples of the frame time, so motions land on frame edges.
class DoorTest : public testing_support::EngineFixture {
protected:
    // A quarter second is exact in binary, so sums of frames carry no rounding error and positions
    // can be compared with EXPECT_EQ. The default delay of 0.5 s is 2 frames and the default
    // duration of 1 s is 4.
    static constexpr float kDt = 0.25f;

    // The types are registered before the base SetUp runs, and the clips are added after it, since
    // that step dereferences the fixture's content.
    void SetUp() override {
        game::RegisterCoreTypes();
        game::RegisterAudioTypes();
        game::RegisterWorldTypes();
        engine::RegisterAudioTypes();
        engine::RegisterPhysicsTypes();
        EngineFixture::SetUp();
        testing_support::AddAudioContent(*content, {"opendoor", "creak"});
    }

    // `duration` for every door; the delays are the double door's 0.5 s and the sliding door's
    // 0.5 s unless `delay` says otherwise.
    void Load(float duration = 1.0f, float delay = 0.5f) {
        auto leaf = [](const char* name) { return json{{"name", name}}; };
        // Each door stands in a doorway whose navigation gate starts shut.
        auto way = [] { return json{{"name", "Way"}, {"components", {{{"type", "NavMeshGate"}}}}}; };
        json objects = testing_support::AudioRigObjects();
        // The leaves part along x by the range: Left ends at -2 and Right at +2. References are
        // scene paths, so renaming a child means changing them here and in the tests.
        objects.push_back({{"name", "Double"},
                           {"components",
                            {{{"type", "DoubleDoor"},
                              {"doors", {"Double/Left", "Double/Right"}},
                              {"duration", duration},
                              {"timedelay", delay},
                              {"range", 2},
                              {"soundID", "creak"},
                              {"gate", "Double/Way#NavMeshGate"}}}},
                           {"children", {leaf("Left"), leaf("Right"), way()}}});
        // The swinging door is given no timedelay, which is why its rows in the motion table
        // expect no wait. Open means 90 degrees about Y.
        objects.push_back({{"name", "Single"},
                           {"components",
                            {{{"type", "SingleDoor"},
                              {"doors", {"Single/Leaf"}},
                              {"duration", duration},
                              {"angle", 90},
                              {"direction", "Y"},
                              {"soundID", "creak"},
                              {"gate", "Single/Way#NavMeshGate"}}}},
                           {"children", {leaf("Leaf"), way()}}});
        // Two leaves are listed although the door moves just the first: Panel goes to z 3, and
        // Spare is there to show that the second entry is left alone.
        objects.push_back({{"name", "Sliding"},
                           {"components",
                            {{{"type", "SlidingDoor"},
                              {"doors", {"Sliding/Panel", "Sliding/Spare"}},
                              {"duration", duration},
                              {"timedelay", delay},
                              {"range", 3},
                              {"direction", "Z"},
                              {"soundID", "creak"},
                              {"gate", "Sliding/Way#NavMeshGate"}}}},
                           {"children", {leaf("Panel"), leaf("Spare"), way()}}});
        ASSERT_TRUE(LoadScene({{"objects", objects}})) << log.Dump();
        // One frame runs before the trace is cleared, so sounds from loading or from that first
        // frame never count towards a test's expected list.
        Step(1, kDt);
        AudioSystem::Current().Trace().Clear();
    }

    Transform& Pose(const std::string& path) { return Find(path)->GetTransform(); }
    // Looks the component up by the common base type, so one table can drive all three kinds by
    // method name. The path must name an object that carries a door.
    Component& DoorAt(const std::string& path) {
        return *Find(path)->GetComponent<game::Door>().Get();
    }
    // Lists clip names in the order they were started, counting both ways of playing a clip and
    // skipping other trace events.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const AudioTraceEntry& e : AudioSystem::Current().Trace().Entries())
            if (e.event == AudioEvent::Play || e.event == AudioEvent::PlayOneShot) out.push_back(e.clip);
        return out;
    }
    // Adding a half before the cast rounds to the nearest frame count: 0.75 s gives 3.5, cut to 3.
    // Without it a quotient just under a whole number would lose a frame.
    void Frames(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f), kDt); }
};

using SoundList = std::vector<std::string>;

// A leaf's pose: a local position for the sliding kinds, a local rotation for the swinging one.
struct Leaf {
    const char* path;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
};

// Rows of the table fill these fields by position, so a field that is moved or inserted changes
// the meaning of every row.
struct Motion {
    const char* name;
    const char* door;
    const char* method;
    Arg arg;
    bool startOpen;    // SetDoor(true) first (the swinging door is turned by hand)
    float wait;        // seconds before the leaf starts moving
    SoundList sounds;  // played at the call
    Leaf end;          // the moving leaf's pose once the motion is over
};

TEST_F(DoorTest, EachMotionPlaysItsSoundAtOnceAndLandsExactlyOnItsEndPose) {
    const Quaternion swungOpen = Quaternion::Euler(0, 90, 0);
    // An empty argument calls the method without one. Passing false to the sliding door's OpenDoor
    // mutes it but leaves the motion the same, and closing the double door is expected to be
    // silent.
    const Motion motions[] = {
        {"double opens", "Double", "OpenDoor", {}, false, 0.5f, {"creak"}, {"Double/Left", {-2, 0, 0}}},
        {"double closes", "Double", "CloseDoor", {}, true, 0, {}, {"Double/Left", {0, 0, 0}}},
        {"single opens", "Single", "OpenDoor", {}, false, 0, {"creak"}, {"Single/Leaf", {}, swungOpen}},
        {"single closes", "Single", "CloseDoor", {}, true, 0, {"creak"}, {"Single/Leaf", {}, Quaternion::Identity()}},
        {"sliding opens", "Sliding", "OpenDoor", {}, false, 0.5f, {"opendoor"}, {"Sliding/Panel", {0, 0, 3}}},
        {"sliding opens quietly", "Sliding", "OpenDoor", false, false, 0.5f, {}, {"Sliding/Panel", {0, 0, 3}}},
        {"sliding closes after the delay", "Sliding", "CloseDoor", {}, true, 0.5f, {"opendoor"},
         {"Sliding/Panel", {0, 0, 0}}},
    };
    for (const Motion& m : motions) {
        SCOPED_TRACE(m.name);
        Load();
        Transform& leaf = Pose(m.end.path);
        // SetDoor leaves the swinging door alone, so its leaf is turned by hand. The sliding door
        // converts to DoubleDoor, so a single lookup serves both sliding kinds.
        if (m.startOpen && std::string(m.door) == "Single")
            leaf.SetLocalRotation(swungOpen);
        else if (m.startOpen)
            FindComponent<game::DoubleDoor>(m.door)->SetDoor(true);
        // Drops whatever the preparation above may have played, so that the list below holds the
        // sounds of the tested call alone.
        AudioSystem::Current().Trace().Clear();
        const Vector3 p0 = leaf.LocalPosition();
        const Quaternion r0 = leaf.LocalRotation();

        ASSERT_TRUE(CallMethod(DoorAt(m.door), m.method, m.arg)) << log.Dump();
        // Compared before any frame runs, so a sound that waited for the delay to end would fail
        // here.
        EXPECT_EQ(Sounds(), m.sounds);

        // With a wait of 0.5 s this runs one frame, expects the leaf untouched, then runs the
        // frame that completes the delay. Rows without a wait go straight to the motion.
        if (m.wait > 0) {
            Frames(m.wait - kDt);
            EXPECT_EQ(leaf.LocalPosition(), p0) << "moved during the delay";
            EXPECT_EQ(leaf.LocalRotation(), r0);
            Frames(kDt);
        }
        Frames(0.5f);  // half the duration, give or take the call's own first step
        // Position and rotation must both match for the leaf to count as arrived. A sliding leaf
        // has its end rotation from the start and a swinging leaf its end position, so either one
        // alone would prove nothing.
        EXPECT_FALSE(leaf.LocalPosition() == m.end.position && Quaternion::Approx(leaf.LocalRotation(), m.end.rotation))
            << "snapped instead of moving";
        // Brings the time since the delay to 1.25 s, past the 1 s duration, so the exact end pose
        // is due whether or not the call itself took a step.
        Frames(0.75f);
        EXPECT_EQ(leaf.LocalPosition(), m.end.position);
        EXPECT_TRUE(Quaternion::Approx(leaf.LocalRotation(), m.end.rotation, 1e-6f));
        Frames(1);
        EXPECT_EQ(leaf.LocalPosition(), m.end.position) << "kept moving after the end";
        EXPECT_FALSE(log.Contains("", LogLevel::Error)) << log.Dump();
    }
}

// The doorway opens with the call that opens the door and shuts with the one that closes it.
TEST_F(DoorTest, EachOperationOpensOrShutsItsDoorway) {
    struct Case {
        const char* door;
        const char* method;
        Arg arg;
        bool startOpen;
        bool open;  // the gate afterwards
    };
    // The swinging door's SetDoor row expects a shut gate to stay shut, as that call does nothing
    // there. The muted sliding row shows that silence does not keep the doorway from opening.
    const Case cases[] = {
        {"Double", "OpenDoor", {}, false, true},   {"Double", "CloseDoor", {}, true, false},
        {"Double", "SetDoor", true, false, true},  {"Double", "SetDoor", false, true, false},
        {"Single", "OpenDoor", {}, false, true},   {"Single", "CloseDoor", {}, true, false},
        {"Single", "SetDoor", true, false, false}, {"Sliding", "OpenDoor", false, false, true},
        {"Sliding", "CloseDoor", {}, true, false}, {"Sliding", "SetDoor", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.door) + " " + c.method);
        Load();
        NavMeshGate& gate = *FindComponent<NavMeshGate>(std::string(c.door) + "/Way");
        // The gate is set directly and the leaves are left where they loaded, so the result
        // depends on the call and not on an earlier door operation.
        gate.SetOpen(c.startOpen);
        ASSERT_TRUE(CallMethod(DoorAt(c.door), c.method, c.arg)) << log.Dump();
        EXPECT_EQ(gate.IsOpen(), c.open) << "at the call, before any motion";
        // Two seconds outlast the 0.5 s delay and the 1 s motion, which catches a gate that flips
        // back when the motion ends.
        Frames(2);
        EXPECT_EQ(gate.IsOpen(), c.open);
    }
}

TEST_F(DoorTest, TheDoubleDoorsLeavesPartBothWays) {
    Load();
    FindComponent<game::DoubleDoor>("Double")->OpenDoor();
    Frames(2);
    EXPECT_EQ(Pose("Double/Left").LocalPosition(), (Vector3{-2, 0, 0}));
    EXPECT_EQ(Pose("Double/Right").LocalPosition(), (Vector3{2, 0, 0}));
}

TEST_F(DoorTest, AMotionStartsFromItsFixedStartPoseWhereverTheLeafStands) {
    Load(1.0f, 0.0f);
    // The double door is shut, yet closing first jumps the leaves out to the open pose's path.
    FindComponent<game::DoubleDoor>("Double")->CloseDoor();
    // With no delay the call itself takes the first step: a quarter of the 2 units from -2 towards
    // 0 gives -1.5.
    EXPECT_EQ(Pose("Double/Left").LocalPosition(), (Vector3{-1.5f, 0, 0})) << "one frame along from the open pose";
    Frames(1);
    EXPECT_EQ(Pose("Double/Left").LocalPosition(), (Vector3{0, 0, 0}));
}

TEST_F(DoorTest, APausedGameHoldsADoorWhereItIs) {
    Load(1.0f, 0.0f);
    FindComponent<game::SlidingDoor>("Sliding")->OpenDoor();
    Frames(0.5f);
    const Vector3 held = Pose("Sliding/Panel").LocalPosition();
    // Frames still run at scale 0 but game time stands still. The two seconds stepped here would
    // otherwise be ample to finish the slide.
    Time::SetTimeScale(0);
    Frames(2);
    EXPECT_EQ(Pose("Sliding/Panel").LocalPosition(), held);
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(Pose("Sliding/Panel").LocalPosition(), (Vector3{0, 0, 3}));
}

TEST_F(DoorTest, AZeroDurationMotionMovesNothingWhileSetDoorStillSnaps) {
    struct Case {
        const char* door;
        const char* leaf;
        const char* method;
    };
    const Case cases[] = {{"Double", "Double/Left", "OpenDoor"}, {"Double", "Double/Left", "CloseDoor"},
                          {"Single", "Single/Leaf", "OpenDoor"}, {"Single", "Single/Leaf", "CloseDoor"},
                          {"Sliding", "Sliding/Panel", "OpenDoor"}, {"Sliding", "Sliding/Panel", "CloseDoor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.door) + "." + c.method);
        Load(0.0f, 0.0f);
        // This pose is neither the open nor the shut one, so any write to the leaf by the motion
        // would show.
        const Vector3 away{0.5f, 0.5f, 0.5f};
        Pose(c.leaf).SetLocalPosition(away);
        Pose(c.leaf).SetLocalRotation(Quaternion::Euler(0, 20, 0));
        const Quaternion turned = Pose(c.leaf).LocalRotation();  // as the transform stores it
        ASSERT_TRUE(CallMethod(DoorAt(c.door), c.method));
        Frames(1);
        EXPECT_EQ(Pose(c.leaf).LocalPosition(), away);
        EXPECT_EQ(Pose(c.leaf).LocalRotation(), turned);
    }
    // Uses the doors of the last scene loaded in the loop, whose duration is still zero: SetDoor
    // places the leaves without needing a motion.
    FindComponent<game::DoubleDoor>("Double")->SetDoor(true);
    EXPECT_EQ(Pose("Double/Right").LocalPosition(), (Vector3{2, 0, 0}));
    FindComponent<game::SlidingDoor>("Sliding")->SetDoor(true);
    EXPECT_EQ(Pose("Sliding/Panel").LocalPosition(), (Vector3{0, 0, 3}));
    EXPECT_FALSE(log.Contains("", LogLevel::Error)) << log.Dump();
}

TEST_F(DoorTest, SetDoorDuringTheDoubleDoorsDelaySnapsShutAndTheOpeningNeverMoves) {
    Load();
    auto& door = *FindComponent<game::DoubleDoor>("Double");
    // Starting from open makes the later snap visible, as the leaves have to come back from -2 and
    // 2. The opening is then interrupted after 0.25 s of its 0.5 s delay.
    door.SetDoor(true);
    door.OpenDoor();
    Frames(0.25f);
    door.SetDoor(false);
    EXPECT_EQ(Pose("Double/Left").LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(Pose("Double/Right").LocalPosition(), (Vector3{0, 0, 0}));
    Frames(2);
    EXPECT_EQ(Pose("Double/Left").LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(Pose("Double/Right").LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(Sounds() == (SoundList{"creak"})) << "SetDoor is silent";
}

TEST_F(DoorTest, SetDoorOnTheSingleDoorDoesNothing) {
    Load();
    // A part-way angle of 30 degrees differs from both end poses, so neither SetDoor(true) nor
    // SetDoor(false) could act unnoticed.
    Pose("Single/Leaf").SetLocalRotation(Quaternion::Euler(0, 30, 0));
    const Quaternion turned = Pose("Single/Leaf").LocalRotation();
    for (bool open : {true, false}) {
        ASSERT_TRUE(CallMethod(DoorAt("Single"), "SetDoor", open));
        EXPECT_EQ(Pose("Single/Leaf").LocalRotation(), turned);
    }
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(DoorTest, TheSlidingDoorsSetDoorMovesOnlyItsLeafAlongItsAxisAndEndsItsOwnSlide) {
    Load(1.0f, 0.0f);
    auto& door = *FindComponent<game::SlidingDoor>("Sliding");
    const Vector3 spare{7, 0, 0};
    Pose("Sliding/Spare").SetLocalPosition(spare);
    door.OpenDoor();
    Frames(0.5f);
    // Makes sure the slide is under way; with the panel still at zero, the snap to shut below
    // would prove nothing.
    ASSERT_NE(Pose("Sliding/Panel").LocalPosition(), (Vector3{0, 0, 0}));
    // SlidingDoor has a time of its own that hides the one in DoubleDoor, so the cast is needed to
    // read the base class's value.
    const float doubleClock = static_cast<game::DoubleDoor&>(door).time;

    ASSERT_TRUE(CallMethod(door, "SetDoor", false));
    EXPECT_EQ(Pose("Sliding/Panel").LocalPosition(), (Vector3{0, 0, 0}));
    // A clock equal to the duration marks the slide as over, which keeps the following frames from
    // carrying the panel on towards z 3.
    EXPECT_EQ(door.time, door.duration);
    Frames(1);
    EXPECT_EQ(Pose("Sliding/Panel").LocalPosition(), (Vector3{0, 0, 0})) << "the running slide went on";

    door.SetDoor(true);
    EXPECT_EQ(Pose("Sliding/Panel").LocalPosition(), (Vector3{0, 0, 3}));
    EXPECT_EQ(Pose("Sliding/Spare").LocalPosition(), spare) << "the second entry is no leaf of this door";
    EXPECT_EQ(static_cast<game::DoubleDoor&>(door).time, doubleClock) << "the double door's clock is not this door's";
}

}  // namespace
