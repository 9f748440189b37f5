// The play actions that go places, each on a road scene through the play driver: walks along the
// navigation mesh and into walls, aims and looks with the look panel, waits for game states, and
// the failures they end with.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "tests/e2e/DroneChaseRig.h"
#include "tests/e2e/MainRoadRig.h"
#include "tests/e2e/RoadFixture.h"

namespace {

using namespace main_road;

// The cases' action lists spell this path out again inside their JSON strings, so a renamed button
// has to be changed there as well as here.
constexpr const char* kPickUp = "Rig/Canvas/Controls/PlayerPanel/PickUp";

// One row of the table, filled with designated initializers, which must follow the order of the
// fields here; moving a field breaks the rows that name it. Text fields are tested by their first
// character, so a field that is not used must stay an empty string and never be null.
struct ActionCase {
    // Also the source of the test's name, which keeps the letters and digits only: two rows whose
    // names differ just in spaces or punctuation would collide.
    const char* name;
    const char* scene;    // "MainRoad" or "DroneChase"
    const char* actions;  // as a play file writes them
    // Matched as a fragment of the message, so a row can stop at "at (" and leave the coordinates
    // that follow open. When it is set, the success fields are not looked at.
    const char* failure;  // empty: the actions succeed; else a part of the failure
    // On success, where the body stands (across the ground) when `near` is above 0.
    float x = 0, z = 0, near = 0;
    const char* shown = "";    // on success, a widget that is on the screen
    // The object needs a collider on itself or on a child, since the check aims at the centre of
    // the collider's bounds.
    const char* faces = "";    // on success, an object the eye looks at within a degree
    // Checked whether the actions succeed or fail.
    const char* logLine = "";  // a line the log holds
    // Like `meshWall`, this is only read when the scene is DroneChase; on MainRoad it adds no
    // wall.
    bool wall = false;         // a wall the navigation mesh knows nothing of, across the way behind the crate
    // A long wall on the navigation mesh between the start and (-10, 4): the way round it leads
    // away from the goal for longer than a walk may go without progress.
    bool meshWall = false;
    bool dead = false;         // the player is dead before the actions
    // Counted from 1 by the callback given to Act, so 10 means the tenth call and 0 never matches.
    int diesAfter = 0;         // the player dies after this many frames of the actions (0: never)
    float failsWithin = 0;     // on failure, the most game seconds the actions took (0: any)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ActionCase; without it a failing case is described by the raw bytes of the struct.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// The crate's footprint on the DroneChase ground (centre (0, 9), size 4 x 2).
constexpr float kCrateMinX = -2, kCrateMaxX = 2, kCrateMinZ = 8, kCrateMaxZ = 10;

// Each row becomes a test of its own through the instantiation at the end, so a new case needs no
// other code. Fields a row leaves out keep their defaults, which switch the matching check or
// setup off.
const ActionCase kCases[] = {
    {.name = "walkTo a point goes round the crate",
     .scene = "DroneChase",
     .actions = R"([{"walkTo": [0, 0.05, 12], "timeout": 10}])",
     .failure = "",
     .x = 0, .z = 12, .near = 0.5f},
    {.name = "walkTo an object behind the player",
     .scene = "DroneChase",
     .actions = R"([{"walkTo": "HatchZone", "within": 1}])",
     .failure = "",
     .x = -6, .z = -10, .near = 1},
    {.name = "walkTo blocked by a wall fails soon and says where it stands",
     .scene = "DroneChase",
     .actions = R"([{"walkTo": [0, 0.05, 12]}])",
     .failure = "(walkTo (0, 0.05, 12)): no progress for 2 s at (",
     .wall = true,
     .failsWithin = 5},
    {.name = "walkTo that leads away from the goal round a wall is progress",
     .scene = "DroneChase",
     .actions = R"([{"walkTo": [-10, 0.05, 4]}])",
     .failure = "",
     .x = -10, .z = 4, .near = 0.5f,
     .meshWall = true},
    {.name = "walkTo a goal that is not active",
     .scene = "MainRoad",
     .actions = R"([{"walkTo": "Rig/Canvas/Dead"}])",
     .failure = "(walkTo Rig/Canvas/Dead): cannot start at (",
     .failsWithin = 0.5f},
    {.name = "walkTo with the player dead",
     .scene = "MainRoad",
     .actions = R"([{"walkTo": "KeyB"}])",
     .failure = "(walkTo KeyB): cannot start at (",
     .dead = true,
     .failsWithin = 0.1f},
    {.name = "walkTo during which the player dies",
     .scene = "DroneChase",
     .actions = R"([{"walkTo": "HatchZone"}])",
     .failure = "(walkTo HatchZone): the player died at (",
     .diesAfter = 10,
     .failsWithin = 0.5f},
    {.name = "walkTo cut short by its timeout says how far it still was",
     .scene = "DroneChase",
     .actions = R"([{"walkTo": "HatchZone", "timeout": 0.5}])",
     .failure = "(walkTo HatchZone): did not arrive within 0.5 s: "},
    {.name = "walkTo off the mesh",
     .scene = "DroneChase",
     .actions = R"([{"walkTo": [200, 0, 200]}])",
     .failure = "no path on the navigation mesh from (0, "},
    {.name = "aimAt an item brings up the pick-up button",
     .scene = "MainRoad",
     .actions = R"([{"aimAt": "Reader"}])",
     .failure = "",
     .shown = kPickUp},
    {.name = "aimAt what is no item",
     .scene = "MainRoad",
     .actions = R"([{"aimAt": "Pit", "timeout": 1}])",
     .failure = "(aimAt Pit): the crosshair is on no item, not on Pit"},
    {.name = "lookAt",
     .scene = "MainRoad",
     .actions = R"([{"lookAt": "Pit", "within": 0.5}])",
     .failure = "",
     .faces = "Pit"},
    {.name = "waitUntil a step reached",
     .scene = "MainRoad",
     .actions = R"([{"waitUntil": {"step": 1}, "timeout": 2}])",
     .failure = ""},
    {.name = "waitUntil a step not reached says the step",
     .scene = "MainRoad",
     .actions = R"([{"waitUntil": {"step": 2}, "timeout": 0.5}])",
     .failure = "(waitUntil step 2): timed out after 0.5 s at step 1"},
    {.name = "waitUntil active, then inactive",
     .scene = "MainRoad",
     .actions = R"([{"aimAt": "Reader"}, {"waitUntil": {"active": "Rig/Canvas/Controls/PlayerPanel/PickUp"}, "timeout": 1},
                    {"lookAt": "Pit"}, {"waitUntil": {"inactive": "Rig/Canvas/Controls/PlayerPanel/PickUp"}, "timeout": 1}])",
     .failure = ""},
    {.name = "waitUntil active times out",
     .scene = "MainRoad",
     .actions = R"([{"waitUntil": {"active": "Rig/Canvas/Dead"}, "timeout": 0.3}])",
     .failure = "(waitUntil Rig/Canvas/Dead active): timed out after 0.3 s"},
    {.name = "waitUntil inactive of nothing",
     .scene = "MainRoad",
     .actions = R"([{"waitUntil": {"inactive": "Nope"}}])",
     .failure = "(waitUntil Nope inactive): no object at that path"},
    {.name = "waitUntil a note of what is no note lane",
     .scene = "MainRoad",
     .actions = R"([{"waitUntil": {"note": "Pit"}}])",
     .failure = "(waitUntil Pit note in its window): no note lane on that object"},
    {.name = "waitUntil a note of nothing",
     .scene = "MainRoad",
     .actions = R"([{"waitUntil": {"note": "Nope"}}])",
     .failure = "no object at that path"},
    {.name = "waitUntil a text",
     .scene = "MainRoad",
     .actions = R"([{"waitUntil": {"text": "Tìm chìa khóa"}, "timeout": 2}])",
     .failure = ""},
    {.name = "waitUntil a log line",
     .scene = "MainRoad",
     .actions = R"([{"waitUntil": {"log": "MainRoad: Step1"}, "timeout": 2}])",
     .failure = ""},
    {.name = "a checkpoint is printed and named by a later failure",
     .scene = "MainRoad",
     .actions = R"([{"checkpoint": "start"}, {"waitUntil": {"text": "never"}, "timeout": 0.2}])",
     .failure = "(waitUntil text \"never\"): timed out after 0.2 s (after checkpoint start)",
     .logLine = "play: checkpoint start (action 1)"},
    {.name = "a held stick walks while other actions run",
     .scene = "MainRoad",
     .actions = R"([{"joystick": "Rig/Canvas/Controls/Stick", "direction": [0, 1], "hold": true},
                    {"waitUntil": {"text": "Tìm chìa khóa"}, "timeout": 2}, {"wait": 0.2},
                    {"release": "Rig/Canvas/Controls/Stick"}, {"wait": 0.5}])",
     .failure = "",
     .x = 0, .z = 2.5f, .near = 1.5f},
    // The example play of docs/content.md.
    {.name = "a chapter played to a key and a card reader",
     .scene = "MainRoad",
     .actions = R"([
        { "waitUntil": { "step": 1 }, "timeout": 10 },
        { "walkTo": "KeyB", "within": 1.5 },
        { "aimAt": "KeyB" },
        { "waitUntil": { "active": "Rig/Canvas/Controls/PlayerPanel/PickUp" }, "timeout": 1 },
        { "tap": "Rig/Canvas/Controls/PlayerPanel/PickUp" },
        { "waitUntil": { "inactive": "KeyB" }, "timeout": 1 },
        { "checkpoint": "key found" },
        { "waitUntil": { "log": "MainRoad: Step2" }, "timeout": 5 },
        { "walkTo": "Reader", "within": 2 },
        { "aimAt": "Reader" }])",
     .failure = "",
     .x = -8, .z = 2, .near = 2,
     .shown = kPickUp,
     .logLine = "play: checkpoint key found (action 7)"},
    {.name = "release with no stick held",
     .scene = "MainRoad",
     .actions = R"([{"release": "Rig/Canvas/Controls/Stick"}])",
     .failure = "(release Rig/Canvas/Controls/Stick): no joystick is held"},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one RoadFixture already has.
class PlayActionsTest : public RoadFixture, public testing::WithParamInterface<ActionCase> {
protected:
    PlayActionsTest() : RoadFixture("Rig/Canvas/Controls/Stick", "Rig/Canvas/Look") {}

    // Registers the script types before booting, because the scene refers to its chapter and
    // respawn handler by their registered names.
    void SetUp() override {
        const ActionCase& c = GetParam();
        if (std::string(c.scene) == "DroneChase") {
            // This calls main_road::RegisterTypes itself, so the platform, game and MainRoad types
            // are registered here too.
            drone_chase::RegisterTypes();
            // The callback edits the content as the scene is booted. Holding the case by reference
            // is fine, as GoogleTest keeps the parameter alive for the whole test.
            Boot(c.scene, [&c](engine::Content& content) {
                nlohmann::json scene = ReadJson(kData / "scenes/DroneChase.json");
                // No chase: the chaser would end a walk past its zone.
                auto& objects = scene["objects"];
                // Stepping back after an erase makes the loop look at the object that moved into
                // the gap: with zones at 2 and 3, erasing 2 moves the other to 2, and i goes to 1
                // and then 2 again. At index 0 the unsigned i wraps round and the increment brings
                // it back to 0.
                for (size_t i = 0; i < objects.size(); ++i)
                    if (objects[i]["name"] == "ChaseZone") objects.erase(i--);
                // Spans x -10 to 10 and z 5.75 to 6.25, in front of the crate. It has a collider
                // but no NavMeshSource, so the planned path still leads through it and the body
                // gets stuck.
                if (c.wall)
                    objects.push_back({{"name", "Wall"},
                                       {"position", {0, 1, 6}},
                                       {"components", {{{"type", "BoxCollider"}, {"size", {20, 2, 0.5}}}}}});
                // Spans x -28 to 16 and z 1.75 to 2.25. Its NavMeshSource is not walkable, so the
                // path has to go round one of the ends, while the goal at (-10, 4) lies close
                // behind the middle.
                if (c.meshWall)
                    objects.push_back({{"name", "LongWall"},
                                       {"position", {-6, 1, 2}},
                                       {"layer", "Ground"},
                                       {"components", {{{"type", "BoxCollider"}, {"size", {44, 2, 0.5}}},
                                                       {{"type", "NavMeshSource"}, {"walkable", false}}}}});
                // Stores the edited scene under the scene file's own path; the file on disk is
                // only read, so other cases start from the unedited scene.
                content.AddFile("scenes/DroneChase.json", scene);
            });
        } else {
            main_road::RegisterTypes();
            Boot(c.scene);
        }
    }

    engine::Vector3 Body() { return Walker().GetTransform().Position(); }
};

// The crate and log checks come first and hold for every case; after them a case takes either the
// failure branch, which returns, or the success checks.
TEST_P(PlayActionsTest, ActionsEndAsTheGameStands) {
    const ActionCase& c = GetParam();
    // The death is given frames to run before the first action starts, unlike `diesAfter`, which
    // strikes while an action is under way.
    if (c.dead) {
        ThePlayer().IsDie();
        Frames();
    }
    // Taken after the frames spent on a dead player, so `failsWithin` measures the actions alone.
    const double startedAt = engine::Time::UnscaledTimeExact();
    // Stays set once the body has been inside, so a walk that cuts through the crate and comes out
    // again is still caught.
    bool inCrate = false;
    int frames = 0;
    const testing::AssertionResult result = Act(nlohmann::json::parse(c.actions), [&] {
        if (++frames == c.diesAfter) ThePlayer().IsDie();
        const engine::Vector3 at = Body();
        // The footprint belongs to DroneChase only; on MainRoad the same coordinates are ordinary
        // ground. The comparisons are strict, so a body centre exactly on the edge, at x 2 for
        // instance, is not inside.
        if (std::string(c.scene) == "DroneChase" && at.x > kCrateMinX && at.x < kCrateMaxX && at.z > kCrateMinZ &&
            at.z < kCrateMaxZ)
            inCrate = true;
    });
    EXPECT_FALSE(inCrate) << "the walk went through the crate";
    if (*c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine)) << log.Dump();
    }
    if (*c.failure) {
        // Stops here if the actions succeeded, since there is then no failure message to examine.
        ASSERT_FALSE(result);
        const std::string message = result.message();
        EXPECT_NE(message.find(c.failure), std::string::npos) << message;
        if (c.failsWithin > 0) {
            EXPECT_LE(engine::Time::UnscaledTimeExact() - startedAt, c.failsWithin) << message;
        }
        if (c.wall) {
            // Stopped at the wall, most of the way round the crate still ahead.
            const float left = std::strtof(message.c_str() + message.find(" with ") + 6, nullptr);
            // The goal is at z 12 and the wall's near face at z 5.75, so a body stopped there has
            // at least 6.25 to go even in a straight line, and somewhat more round the crate. The
            // number is the one that follows " with " in the message; strtof stops at the first
            // character that is not part of it.
            EXPECT_GT(left, 5) << message;
            EXPECT_LT(left, 10) << message;
            EXPECT_LT(Body().z, 6) << "stopped in front of the wall";
        }
        return;
    }
    ASSERT_TRUE(result);
    if (c.near > 0) {
        const engine::Vector3 at = Body();
        // Distance across the ground, height left out. For the goal (-6, -10) with `near` 1, a
        // body at (-6.3, -9.6) is 0.5 away and passes.
        EXPECT_LE(std::hypot(at.x - c.x, at.z - c.z), c.near) << at.x << ", " << at.z;
    }
    if (*c.shown) {
        EXPECT_TRUE(Shown(c.shown));
    }
    if (*c.faces) {
        // The look is measured from the eye, not from the body.
        engine::Transform& eye = Find("Body/Eye")->GetTransform();
        const engine::Vector3 to = (Find(c.faces)->GetComponentInChildren<engine::Collider>()->WorldBounds().center -
                                    eye.Position()).Normalized();
        // Both vectors have length 1, so the dot product is the cosine of the angle between them,
        // and a larger value means a smaller angle: one degree gives about 0.99985.
        EXPECT_GT(engine::Vector3::Dot(eye.Forward(), to), std::cos(1.0f * engine::Mathf::kDeg2Rad));
    }
}

// Builds the test name from the row's name, since GoogleTest accepts no spaces or punctuation
// there: "walkTo off the mesh" becomes "walkTooffthemesh".
INSTANTIATE_TEST_SUITE_P(Plays, PlayActionsTest, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // The cast matters for bytes above 127, which may be negative as plain char and are then
    // undefined input for isalnum.
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

}  // namespace
