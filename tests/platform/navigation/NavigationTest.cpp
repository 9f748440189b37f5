/*
 * Loads small scenes written as JSON, lets the engine build a navigation mesh from their box
 * sources, and checks path queries and the motion of a NavAgent against it. The builders below
 * make the scene objects, and the fixture finds the agent again by object name on each call, so a
 * test can load another scene and keep using it. A typical test loads a scene, sets a destination,
 * steps frames and then reads the position, the path state or the log. The mesh is built during
 * the load, so sources, gates and project settings have to be in place before it, or Rebuild has
 * to follow. Parameterised tests keep their cases in tables of plain structs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/navigation/NavMeshLink.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/navigation/NavigationSystem.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

// The position is the centre of the box and size its full extents, so a box resting on y = 0 needs
// pos.y at half its height. The walkable key is written just for false, which leaves the
// component's own default in force otherwise. Yaw is in degrees about Y.
json Box(const std::string& name, Vector3 pos, Vector3 size, bool walkable = true, float yaw = 0) {
    json source = {{"type", "NavMeshSource"}};
    if (!walkable) source["walkable"] = false;
    return {{"name", name},
            {"position", {pos.x, pos.y, pos.z}},
            {"rotation", {0, yaw, 0}},
            {"components", json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}, source})}};
}

// 40 x 40 ground with its top at y = 0.
json Ground(Vector3 centre = {}) { return Box("Ground", centre + Vector3{0, -0.5f, 0}, {40, 1, 40}); }

// Builds an object that the fixture finds by the name Agent. The extra fields are merged last, so
// they add to the component's JSON or replace keys already there.
json Agent(Vector3 pos, json fields = json::object(), bool enabled = true, bool active = true) {
    json agent = {{"type", "NavAgent"}, {"enabled", enabled}};
    agent.update(fields);
    // The active flag belongs to the object and enabled to the component, so a test can switch off
    // either one alone.
    return {{"name", "Agent"}, {"active", active}, {"position", {pos.x, pos.y, pos.z}},
            {"components", json::array({agent})}};
}

class NavigationTest : public EngineFixture {
protected:
    NavigationSystem& Nav() { return Engine().GetSystem<NavigationSystem>(); }
    // Dereferences the lookup at once, so the loaded scene must hold an object named Agent with a
    // NavAgent on it.
    NavAgent& TheAgent() { return *FindComponent<NavAgent>("Agent"); }
    Vector3 AgentPos() { return Find("Agent")->GetTransform().Position(); }

    // Steps until the agent has no path (or the frame budget runs out); calls `each` every frame.
    int WalkUntilArrived(int maxFrames, const std::function<void()>& each = {}) {
        // The count tells how long the walk took, not whether it succeeded: a result equal to
        // maxFrames can mean that the budget ran out. Callers therefore check HasPath or the
        // position afterwards. With no path at the start the result is 0.
        int frames = 0;
        while (TheAgent().HasPath() && frames < maxFrames) {
            Step();
            ++frames;
            // Runs after the step, so the callback sees the position the agent has just reached.
            if (each) each();
        }
        return frames;
    }
};

// Distance on the ground plane. Height is left out because the mesh surface lies a little off the
// real floor.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// An obstacle between the agent and its target, in each of the ways content can make one.
struct ObstacleCase {
    const char* name;
    Vector3 size;
    bool walkable;
    float yaw;
};

class ObstacleTest : public NavigationTest, public ::testing::WithParamInterface<ObstacleCase> {};

// Checks the planned corners first and then the walked route, since an agent could cut a corner
// even when the path itself is right.
TEST_P(ObstacleTest, PathAndAgentGoAroundTheFootprint) {
    const ObstacleCase& c = GetParam();
    // Half the height puts the underside on the ground: the plate 0.2 high gets its centre at y =
    // 0.1.
    const Vector3 centre{0, c.size.y * 0.5f, 0};
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Box("Block", centre, c.size, c.walkable, c.yaw),
                                        Agent({-10, 0, 0})}}}));
    // Undoing the block's yaw brings a point into the block's own axes, where even the block
    // turned by 30 degrees is a plain rectangle to test against.
    const Quaternion toLocal = Quaternion::Inverse(Quaternion::Euler(0, c.yaw, 0));
    auto inFootprint = [&](Vector3 p) {
        // Height is ignored below, so a point on top of the block counts as inside too. A point
        // exactly on the edge does not.
        const Vector3 l = toLocal * (p - centre);
        return std::abs(l.x) < c.size.x * 0.5f && std::abs(l.z) < c.size.z * 0.5f;
    };

    std::vector<Vector3> corners;
    ASSERT_TRUE(Nav().FindPath({-10, 0, 0}, {10, 0, 0}, corners));
    // Two corners would be just the start and the end, so a detour needs at least three.
    ASSERT_GE(corners.size(), 3u) << "a straight line crosses the obstacle";
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_FALSE(inFootprint(corners[i])) << i;
        if (i > 0) {  // the segment's midpoint: a corner pair may straddle the obstacle
            EXPECT_FALSE(inFootprint((corners[i] + corners[i - 1]) * 0.5f)) << i;
        }
    }

    ASSERT_TRUE(TheAgent().SetDestination({10, 0, 0}));
    bool entered = false;
    // The flag stays set once a frame lands in the footprint, so a brief crossing is still caught
    // at the end. The budget is 1200 frames, or 20 s.
    WalkUntilArrived(60 * 20, [&] { entered = entered || inFootprint(AgentPos()); });
    EXPECT_FALSE(entered);
    EXPECT_FALSE(TheAgent().HasPath());
    EXPECT_LT(Flat(AgentPos(), {10, 0, 0}), 0.05f);
    // The tolerance is below the 0.2 height of the lowest obstacle, so an agent standing on that
    // plate would fail here.
    EXPECT_NEAR(AgentPos().y, 0, 0.15f) << "stays on the ground, not on the obstacle";
}

// The three cases differ in what makes the block an obstacle: a walkable box whose top is 3 m up,
// a low plate excluded by its flag, and a block whose footprint is not aligned with the axes. The
// names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Obstacles, ObstacleTest,
                         ::testing::Values(ObstacleCase{"TallWall", {2, 3, 8}, true, 0},
                                           ObstacleCase{"LowPlateMarkedUnwalkable", {2, 0.2f, 8}, false, 0},
                                           ObstacleCase{"RotatedBlock", {2, 1, 8}, false, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, AgentAcceleratesWithinItsLimitsAndFacesItsMotion) {
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Agent({-5, 0, 0}, {{"speed", 2}, {"acceleration", 4}})}}}));
    ASSERT_TRUE(TheAgent().SetDestination({5, 0, 0}));
    Step();
    EXPECT_NEAR(TheAgent().Velocity().Magnitude(), 4 * kDt, 1e-3f) << "one frame of acceleration";
    const float yaw = Find("Agent")->GetTransform().EulerAngles().y;
    // The agent starts at yaw 0, facing +Z, and +X lies at yaw 90. The scene sets no angularSpeed,
    // so the 120 degrees per second is the component's default.
    EXPECT_NEAR(yaw, 120 * kDt, 0.01f) << "turns at angularSpeed towards +X";
    // Two seconds are enough for both limits: speed 2 at acceleration 4 takes 0.5 s, and 90
    // degrees at 120 per second take 0.75 s. The agent has then covered about 3.5 m of the 10 m,
    // so braking has not begun.
    Step(60 * 2);
    EXPECT_NEAR(TheAgent().Velocity().Magnitude(), 2, 1e-3f) << "capped at speed";
    EXPECT_NEAR(Find("Agent")->GetTransform().EulerAngles().y, 90, 0.01f);
    const int frames = WalkUntilArrived(60 * 10);
    // Guards against a path that was dropped early, in which case the walk would return 0.
    EXPECT_GT(frames, 0);
    EXPECT_LT(Flat(AgentPos(), {5, 0, 0}), 0.011f);
    // Compared exactly, because arrival has to set the velocity to zero rather than let it fade.
    EXPECT_EQ(TheAgent().Velocity().Magnitude(), 0);
}

// Open ground, agent at x = -5 heading to x = 5; what it does after 10 s.
struct MotionCase {
    const char* name;
    // Merged into the NavAgent component, so a case names just the settings it changes.
    json fields;
    float expectX;  // where it ends
    bool keepsPath;
};

class MotionTest : public NavigationTest, public ::testing::WithParamInterface<MotionCase> {};

// Steps a fixed time instead of walking until arrival, because the cases that keep their path do
// not arrive.
TEST_P(MotionTest, EndsWhereItsSettingsSay) {
    const MotionCase& c = GetParam();
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Agent({-5, 0, 0}, c.fields)}}}));
    ASSERT_TRUE(TheAgent().SetDestination({5, 0, 0}));
    Step(60 * 10);
    EXPECT_NEAR(AgentPos().x, c.expectX, 0.02f);
    EXPECT_EQ(TheAgent().HasPath(), c.keepsPath);
    if (c.keepsPath) {
        // The full way from x = -5 to x = 5 is still ahead, so holding still must not shorten the
        // reported distance.
        EXPECT_NEAR(TheAgent().RemainingDistance(), 10, 0.02f);
    }
}

// A stopping distance of 3 before the target at x = 5 ends at x = 2, with or without braking. The
// other two cases stay at the start, x = -5, with their path intact.
INSTANTIATE_TEST_SUITE_P(
    Settings, MotionTest,
    ::testing::Values(MotionCase{"StoppingDistance", {{"stoppingDistance", 3}}, 2, false},
                      MotionCase{"StoppingDistanceWithoutBraking", {{"stoppingDistance", 3}, {"autoBraking", false}}, 2, false},
                      MotionCase{"IsStoppedHoldsAndKeepsThePath", {{"isStopped", true}}, -5, true},
                      MotionCase{"SpeedZero", {{"speed", 0}}, -5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, ReleasingIsStoppedResumesThePath) {
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Agent({-5, 0, 0})}}}));
    ASSERT_TRUE(TheAgent().SetDestination({5, 0, 0}));
    Step(30);
    TheAgent().isStopped = true;
    // Taken before the next step, so even one frame of slowing down would show up as a difference
    // below.
    const Vector3 held = AgentPos();
    Step(30);
    EXPECT_EQ(AgentPos(), held);
    EXPECT_EQ(TheAgent().Velocity().Magnitude(), 0);
    TheAgent().isStopped = false;
    WalkUntilArrived(60 * 10);
    EXPECT_LT(Flat(AgentPos(), {5, 0, 0}), 0.011f);
}

// Covers an agent that keeps its own idea of where it is: after being enabled again it must take
// the position from the transform.
TEST_F(NavigationTest, ReenabledAgentStartsFromWhereItsObjectWasMoved) {
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Agent({-5, 0, 0})}}}));
    ASSERT_TRUE(TheAgent().SetDestination({5, 0, 0}));
    Step(30);
    TheAgent().SetEnabled(false);
    EXPECT_FALSE(TheAgent().HasPath());
    Find("Agent")->GetTransform().SetPosition({0, 0, 8});
    // Frames pass while the component is off, so the new position also has to survive updates that
    // skip the agent.
    Step(5);
    TheAgent().SetEnabled(true);
    Step(5);
    EXPECT_TRUE(Vector3::Approx(AgentPos(), {0, 0, 8})) << "no jump back to where it was disabled";
    ASSERT_TRUE(TheAgent().SetDestination({5, 0, 8}));
    Step();
    // The new path runs along z = 8, so a first step that still aimed from the old position would
    // change z.
    EXPECT_NEAR(AgentPos().z, 8, 1e-3f);
    // One frame of walking covers less than 0.1 m, while a jump back would be about 8 m.
    EXPECT_LT(Flat(AgentPos(), {0, 0, 8}), 0.1f);
}

// Unlike the case above, the agent stays enabled and keeps its path while the transform is changed
// under it.
TEST_F(NavigationTest, AgentMovedByOtherCodeWalksOnFromThere) {
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Agent({-5, 0, 0})}}}));
    ASSERT_TRUE(TheAgent().SetDestination({5, 0, 0}));
    Step(30);
    Find("Agent")->GetTransform().SetPosition({0, 0, -6});
    Step();
    // The old route lies on z = 0, 6 m away, so a return to it cannot pass the 0.1 limit.
    EXPECT_LT(Flat(AgentPos(), {0, 0, -6}), 0.1f);
    WalkUntilArrived(60 * 10);
    EXPECT_LT(Flat(AgentPos(), {5, 0, 0}), 0.011f);
}

struct RefusedCase {
    const char* name;
    // One is false in each case: enabled switches off the component, active the whole object.
    bool enabled, active;
};

class RefusedTest : public NavigationTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, DestinationOnAnAgentThatIsOffIsLoggedAndIgnored) {
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Agent({-5, 0, 0}, json::object(), GetParam().enabled,
                                                         GetParam().active)}}}));
    // Drops what the load logged, so the warning below must come from this call.
    log.Clear();
    EXPECT_FALSE(TheAgent().SetDestination({5, 0, 0}));
    EXPECT_TRUE(log.Contains("SetDestination on a disabled NavAgent in Agent", LogLevel::Warning)) << log.Dump();
    // Stepping on shows that the refused destination is not kept and followed later.
    Step(30);
    EXPECT_FALSE(TheAgent().HasPath());
    EXPECT_EQ(AgentPos(), (Vector3{-5, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Off, RefusedTest,
                         ::testing::Values(RefusedCase{"DisabledComponent", false, true},
                                           RefusedCase{"InactiveObject", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, WarpSnapsToTheMeshAndDropsThePath) {
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Agent({-5, 0, 0}, {{"baseOffset", 1}})}}}));
    ASSERT_TRUE(TheAgent().SetDestination({5, 0, 0}));
    Step(10);
    // The ground is at y = 0 and the base offset is 1, so the requested height of 1.5 has to end
    // as 1.
    ASSERT_TRUE(TheAgent().Warp({3, 1.5f, 3}));
    EXPECT_FALSE(TheAgent().HasPath());
    EXPECT_EQ(TheAgent().Velocity().Magnitude(), 0);
    EXPECT_TRUE(Vector3::Approx(AgentPos(), {3, 1, 3}, 0.05f)) << "on the ground plus the base offset";
    Step(10);
    EXPECT_TRUE(Vector3::Approx(AgentPos(), {3, 1, 3}, 0.05f));
    EXPECT_TRUE(TheAgent().IsOnNavMesh());
    // The ground reaches from -20 to 20 on both axes, so there is no mesh near this point to snap
    // to.
    EXPECT_FALSE(TheAgent().Warp({100, 0, 100}));
    EXPECT_TRUE(Vector3::Approx(AgentPos(), {3, 1, 3}, 0.05f)) << "a failed warp leaves the agent";
}

// Targets off the mesh: the agent walks to the nearest point of the mesh within the snap box.
struct SnapCase {
    const char* name;
    Vector3 target;
    bool found;
    // Not read when found is false.
    Vector3 snapped;
};

class SnapTest : public NavigationTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapTest, DestinationSnapsToTheNearestPolygon) {
    const SnapCase& c = GetParam();
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Box("Block", {0, 1, 0}, {4, 2, 4}, false), Agent({-10, 0, 0})}}}));
    // Arguments in a scene without a near polygon must be refused, and such a case ends at the
    // return below.
    ASSERT_EQ(TheAgent().SetDestination(c.target), c.found);
    if (!c.found) return;
    // The mesh keeps the build radius (0.4) from edges; voxels make it a little uneven.
    EXPECT_LT(Flat(TheAgent().Destination(), c.snapped), 0.25f);
    // Walking there as well shows that the snapped point is where the agent goes, not just what
    // Destination reports.
    WalkUntilArrived(60 * 20);
    EXPECT_LT(Flat(AgentPos(), c.snapped), 0.25f);
}

// The mesh stops 0.4 short of edges and walls. The ground ends at x = 20, which gives 19.6, and
// the block's face is at x = 2, which gives 2.4. From x = 1 the nearest free side is +X, 1.4 away.
// The last target is more than 10 m past the mesh.
INSTANTIATE_TEST_SUITE_P(
    Targets, SnapTest,
    ::testing::Values(SnapCase{"AboveTheGround", {-5, 3, 5}, true, {-5, 0, 5}},
                      SnapCase{"PastTheEdge", {21, 0, 0}, true, {19.6f, 0, 0}},
                      SnapCase{"InsideAnObstacle", {1, 1, 0}, true, {2.4f, 0, 0}},
                      SnapCase{"FarOff", {30, 0, 0}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, WithoutSourcesThereIsNoMeshAndQueriesFail) {
    ASSERT_TRUE(LoadScene({{"objects", {Agent({0, 0, 0})}}}));
    log.Clear();
    EXPECT_FALSE(TheAgent().SetDestination({5, 0, 0}));
    EXPECT_TRUE(log.Contains("no navigation mesh", LogLevel::Warning)) << log.Dump();
    EXPECT_FALSE(Nav().HasMesh());
    // Starts with an entry so that the check below proves a failed query empties the list instead
    // of leaving old corners in it.
    std::vector<Vector3> corners{{1, 2, 3}};
    EXPECT_FALSE(Nav().FindPath({0, 0, 0}, {5, 0, 0}, corners));
    EXPECT_TRUE(corners.empty());
    Vector3 hit;
    EXPECT_FALSE(Nav().SamplePosition({0, 0, 0}, 10, hit));
    EXPECT_FALSE(TheAgent().IsOnNavMesh());
    EXPECT_FALSE(TheAgent().Warp({0, 0, 0}));
}

// Past the tile limit the build would overflow its polygon bits and fill memory with empty tiles.
TEST_F(NavigationTest, SourcesSpreadBeyondTheTileLimitAreRefusedWithAClearError) {
    struct Case {
        const char* name;
        json objects;
    };
    // With tiles of 38.4 m the huge floor needs about 521 per side, over 270,000 in all. The two
    // floors lie 5000 apart on both axes, so their common bounds need about 132 per side, or some
    // 17,000, although the floors themselves are small.
    const Case cases[] = {
        {"a huge floor", {Box("Floor", {0, -0.5f, 0}, {20000, 1, 20000})}},
        {"two floors kilometres apart", {Ground(), Ground({5000, 0, 5000})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The load itself must still succeed: a refused mesh costs the scene its navigation, not
        // its objects.
        ASSERT_TRUE(LoadScene({{"objects", c.objects}}));
        EXPECT_FALSE(Nav().HasMesh());
        EXPECT_TRUE(log.Contains("Navigation mesh not built: the sources span ")) << log.Dump();
        EXPECT_TRUE(log.Contains("tiles of 38.4 m, more than the 4096 a mesh can hold")) << log.Dump();
    }
    // Spread along one axis the bounds are 1040 by 40 m, about 28 by 2 tiles.
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Ground({1000, 0, 0})}}}));
    EXPECT_TRUE(Nav().HasMesh()) << "a kilometre of empty tiles stays within the limit";
}

TEST_F(NavigationTest, UnreachableTargetGivesNoPath) {
    // A second floor 10 m up: on the mesh, but nothing leads there.
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Box("Roof", {0, 9.5f, 0}, {6, 1, 6}), Agent({-10, 0, 0})}}}));
    Vector3 hit;
    // Proves that the roof, whose top is at y = 10, has mesh of its own. The failure below then
    // comes from the missing connection and not from a target that could not be snapped.
    ASSERT_TRUE(Nav().SamplePosition({0, 10, 0}, 0.5f, hit));
    EXPECT_NEAR(hit.y, 10, 0.15f);
    log.Clear();
    EXPECT_FALSE(TheAgent().SetDestination({0, 10, 0}));
    EXPECT_TRUE(log.Contains("no path", LogLevel::Warning)) << log.Dump();
    EXPECT_FALSE(TheAgent().HasPath());
}

TEST_F(NavigationTest, EachLoadedSceneGetsItsOwnMesh) {
    ASSERT_TRUE(LoadScene({{"objects", {Ground()}}}));
    EXPECT_TRUE(log.Contains("Navigation mesh built:", LogLevel::Debug)) << log.Dump();
    // The build time differs from run to run: only a timing line, which story logs leave out, holds it.
    EXPECT_TRUE(log.Contains("Navigation mesh build: ", LogLevel::Timing)) << log.Dump();
    // Checks every line logged so far, so a duration that slips into another level's message is
    // caught whatever its wording.
    for (const LogLine& line : log.Lines()) {
        if (line.level != LogLevel::Timing) {
            EXPECT_EQ(line.text.find(" ms"), std::string::npos) << line.text;
        }
    }
    Vector3 hit;
    EXPECT_TRUE(Nav().SamplePosition({0, 0, 0}, 0.5f, hit));
    // Without this the check after the second load would find the first scene's message.
    log.Clear();
    // This ground covers 80 to 120 on both axes, so the origin is on the first scene's mesh but
    // not on this one.
    ASSERT_TRUE(LoadScene({{"objects", {Ground({100, 0, 100}), Agent({100, 0, 95})}}}, "Other"));
    EXPECT_TRUE(log.Contains("Navigation mesh built:", LogLevel::Debug)) << log.Dump();
    EXPECT_GT(Nav().LastBuildMilliseconds(), 0);
    EXPECT_FALSE(Nav().SamplePosition({0, 0, 0}, 0.5f, hit)) << "the old scene's mesh is gone";
    EXPECT_TRUE(Nav().SamplePosition({100, 0, 100}, 0.5f, hit));
    ASSERT_TRUE(TheAgent().SetDestination({100, 0, 105}));
    WalkUntilArrived(60 * 10);
    EXPECT_LT(Flat(AgentPos(), {100, 0, 105}), 0.011f);
    // A scene without sources must also drop the previous mesh, not just skip the build.
    ASSERT_TRUE(LoadScene({{"objects", json::array()}}));
    EXPECT_FALSE(Nav().HasMesh());
}

TEST_F(NavigationTest, SourcesAddedAfterTheLoadCountFromTheNextRebuild) {
    ASSERT_TRUE(LoadScene({{"objects", {Ground()}}}));
    std::vector<Vector3> corners;
    ASSERT_TRUE(Nav().FindPath({-10, 0, 0}, {10, 0, 0}, corners));
    // Start and end alone: the way is a straight line.
    EXPECT_EQ(corners.size(), 2u);
    // Built through the object API instead of a scene load, so nothing but the explicit Rebuild
    // below takes the wall into the mesh.
    Object& wall = Engine().CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 1, 0});
    wall.AddComponent<BoxCollider>().size = {2, 2, 8};
    wall.AddComponent<NavMeshSource>().walkable = false;
    ASSERT_TRUE(Nav().FindPath({-10, 0, 0}, {10, 0, 0}, corners));
    EXPECT_EQ(corners.size(), 2u) << "the mesh is built once per scene";
    Nav().Rebuild();
    ASSERT_TRUE(Nav().FindPath({-10, 0, 0}, {10, 0, 0}, corners));
    EXPECT_GT(corners.size(), 2u);
}

// A wall across x = 0 with two doorways, at z = -5 ("South") and z = 5 ("North"), each with a
// gate over its opening and the wall's depth.
json Gate(const std::string& name, float z, bool open) {
    // Three metres along z fill the opening, and two along x reach half a metre past each face of
    // the 1 m thick wall.
    return {{"name", name},
            {"position", {0, 0, z}},
            {"components", json::array({{{"type", "NavMeshGate"}, {"size", {2, 3, 3}}, {"isOpen", open}}})}};
}

// The pieces cover z from -20 to -6.5, -3.5 to 3.5 and 6.5 to 20, leaving two openings 3 m wide,
// centred on -5 and 5. They reach the ground's edges, so no path leads around the ends.
json WallWithDoorways(bool southOpen, bool northOpen) {
    return json::array({Ground(), Box("WallA", {0, 1.5f, -13.25f}, {1, 3, 13.5f}, false),
                        Box("WallB", {0, 1.5f, 0}, {1, 3, 7}, false),
                        Box("WallC", {0, 1.5f, 13.25f}, {1, 3, 13.5f}, false), Gate("South", -5, southOpen),
                        Gate("North", 5, northOpen), Agent({-10, 0, 0})});
}

class GateTest : public NavigationTest {
protected:
    NavMeshGate& TheGate(const char* name) { return *FindComponent<NavMeshGate>(name); }
    // Where the path crosses the wall, or nothing when there is no path.
    std::optional<float> CrossingZ() {
        std::vector<Vector3> corners;
        if (!Nav().FindPath({-10, 0, 0}, {10, 0, 0}, corners)) return std::nullopt;
        // Looks for the first segment that goes from the x <= 0 side to the x >= 0 side and
        // interpolates z where x is 0. From (-1, z -4) to (1, z -5) half the segment is used,
        // which gives -4.5.
        for (size_t i = 1; i < corners.size(); ++i) {
            const Vector3 a = corners[i - 1], b = corners[i];
            if (a.x <= 0 && b.x >= 0) return a.z + (b.z - a.z) * (-a.x / (b.x - a.x));
        }
        return std::nullopt;
    }
};

struct GateCase {
    const char* name;
    bool southOpen, northOpen;
    std::optional<float> crossing;  // the z of the doorway the path takes (either: 0); none: no path
};

class GateStateTest : public GateTest, public ::testing::WithParamInterface<GateCase> {};

// Each gate shuts its own doorway only, whether it starts that way or is set so after the build.
TEST_P(GateStateTest, PathsTakeOnlyOpenDoorways) {
    const GateCase& c = GetParam();
    // An ASSERT in this lambda leaves the lambda, not the test, so later stages still run and
    // report under their own label.
    auto expectCrossing = [&](const char* when) {
        const std::optional<float> z = CrossingZ();
        // Past this point both values are present or both are missing, so the return below covers
        // the shut case.
        ASSERT_EQ(z.has_value(), c.crossing.has_value()) << when;
        if (!z) return;
        if (*c.crossing == 0) {
            // Both doorways are equally far from the route, so either sign is right. The tolerance
            // is half the width of an opening.
            EXPECT_NEAR(std::abs(*z), 5, 1.5f) << when;
        } else {
            EXPECT_NEAR(*z, *c.crossing, 1.5f) << when;
        }
    };
    ASSERT_TRUE(LoadScene({{"objects", WallWithDoorways(c.southOpen, c.northOpen)}}));
    // A gate has to own polygons in either state, or opening and closing it could have no effect.
    EXPECT_GT(Nav().GatePolygons(TheGate("South")), 0);
    EXPECT_GT(Nav().GatePolygons(TheGate("North")), 0);
    expectCrossing("as loaded");

    // Loads the opposite state, so that both calls below really change their gate.
    ASSERT_TRUE(LoadScene({{"objects", WallWithDoorways(!c.southOpen, !c.northOpen)}}));
    const unsigned version = Nav().MeshVersion();
    TheGate("South").SetOpen(c.southOpen);
    TheGate("North").SetOpen(c.northOpen);
    expectCrossing("set after the build");
    EXPECT_EQ(Nav().MeshVersion(), version) << "no rebuild";
    // The states set at run time must carry over into the new mesh instead of falling back to
    // those in the scene.
    Nav().Rebuild();
    expectCrossing("after a rebuild");
}

INSTANTIATE_TEST_SUITE_P(Gates, GateStateTest,
                         ::testing::Values(GateCase{"BothShut", false, false, std::nullopt},
                                           GateCase{"SouthOpen", true, false, -5.0f},
                                           GateCase{"NorthOpen", false, true, 5.0f},
                                           GateCase{"BothOpen", true, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateTest, AnAgentWaitsAtAShutGateAndGoesOnOnceItOpens) {
    ASSERT_TRUE(LoadScene({{"objects", WallWithDoorways(true, false)}}));
    ASSERT_TRUE(TheAgent().SetDestination({10, 0, 0}));
    // Shut after the path was found, so the agent holds a path through a doorway that is now
    // closed.
    TheGate("South").Close();
    WalkUntilArrived(60 * 4);
    // The gate's near face is at x = -1, which leaves 0.1 m of tolerance.
    EXPECT_LT(AgentPos().x, -0.9f) << "it never steps onto the shut gate";

    log.Clear();
    // With both doorways shut a new request has no way through, and the call must say so.
    EXPECT_FALSE(TheAgent().SetDestination({10, 0, 0}));
    EXPECT_TRUE(log.Contains("no path", LogLevel::Warning)) << log.Dump();

    TheGate("South").Open();
    // The destination is given again, so the walk below follows a fresh path.
    ASSERT_TRUE(TheAgent().SetDestination({10, 0, 0}));
    WalkUntilArrived(60 * 10);
    EXPECT_LT(Flat(AgentPos(), {10, 0, 0}), 0.1f);
}

TEST_F(GateTest, ARemovedGateLeavesItsDoorwayOpen) {
    ASSERT_TRUE(LoadScene({{"objects", WallWithDoorways(false, false)}}));
    ASSERT_FALSE(CrossingZ());
    // Takes effect without a Rebuild: a disabled gate no longer blocks its polygons.
    TheGate("North").SetEnabled(false);
    ASSERT_TRUE(CrossingZ());
    EXPECT_NEAR(*CrossingZ(), 5, 1.5f);
    Engine().Destroy(*Find("South"));
    // Destruction waits for the end of the frame, so the gate must be gone before the rebuild
    // looks for gates.
    Step();
    TheGate("North").SetEnabled(true);
    Nav().Rebuild();
    // The fallback of 99 is far from both doorways, so a missing path fails the check instead of
    // dereferencing an empty optional.
    EXPECT_NEAR(CrossingZ().value_or(99), -5, 1.5f) << "the destroyed gate's doorway stays open, the other shuts again";
}

// A door whose object is switched off and on again (a respawn putting a stretch back) still shuts.
TEST_F(GateTest, AGateEnabledAgainShutsItsDoorwayWithoutARebuild) {
    ASSERT_TRUE(LoadScene({{"objects", WallWithDoorways(false, true)}}));
    ASSERT_NEAR(CrossingZ().value_or(99), 5, 1.5f);
    // No frame passes between off and on, so the gate has to take its polygons back at once. The
    // North gate goes the other way, through its object's active state.
    TheGate("South").SetEnabled(false);
    TheGate("South").SetEnabled(true);
    TheGate("North").GetObject().SetActive(false);
    TheGate("North").GetObject().SetActive(true);
    // North was loaded open, so it needs this call, while South must come back shut by itself.
    TheGate("North").Close();
    EXPECT_FALSE(CrossingZ()) << "both gates shut again";
    TheGate("South").Open();
    EXPECT_NEAR(CrossingZ().value_or(99), -5, 1.5f);
}

// A floor and, beside it, a pit floor 3 m down that no slope reaches; a link may lead down into it.
TEST_F(NavigationTest, LinksLeadWhereTheMeshDoesNotAndOnlyTheWaysTheyAllow) {
    struct Case {
        const char* name;
        std::optional<bool> link;  // none; one-way (false) or both ways (true)
        bool down, up;
    };
    const Case cases[] = {{"no link", std::nullopt, false, false},
                          {"one way down", false, true, false},
                          {"both ways", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The floor ends at x = 0 with its top at y = 0, and the pit starts there with its top at
        // y = -3.
        json objects = {Box("Floor", {-5, -0.5f, 0}, {10, 1, 10}), Box("Pit", {5, -3.5f, 0}, {10, 1, 10}),
                        {{"name", "Bottom"}, {"position", {2, -3, 0}}}};
        // The link starts at the position of its own object and ends at the object it names, so
        // Bottom must exist in the scene.
        if (c.link)
            objects.push_back({{"name", "Edge"},
                               {"position", {-1, 0, 0}},
                               {"components", json::array({{{"type", "NavMeshLink"}, {"end", "Bottom"},
                                                            {"bidirectional", *c.link}}})}});
        ASSERT_TRUE(LoadScene({{"objects", objects}}));
        std::vector<Vector3> corners;
        EXPECT_EQ(Nav().FindPath({-5, 0, 0}, {6, -3, 0}, corners), c.down);
        if (c.down) {
            EXPECT_NEAR(corners.back().y, -3, 0.15f);
            // The first corner is the start of the path, so the second one shows where it heads
            // first.
            EXPECT_LT(Flat(corners[1], {-1, 0, 0}), 0.6f) << "the way goes by the link's start";
        }
        // The same two points in reverse, which a one-way link must refuse.
        EXPECT_EQ(Nav().FindPath({6, -3, 0}, {-5, 0, 0}, corners), c.up);
    }
}

struct SettingsCase {
    const char* name;
    json block;
    bool valid;
};

// Needs no engine, since Parse is called directly on a JSON block.
class NavigationSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(NavigationSettingsTest, ParsesStrictly) {
    const SettingsCase& c = GetParam();
    if (c.valid) {
        EXPECT_NO_THROW(NavigationSettings::Parse(c.block));
    } else {
        EXPECT_THROW(NavigationSettings::Parse(c.block), std::invalid_argument);
    }
}

// Each refused block changes one key. The unknown one differs from cellSize only in case, so keys
// must match exactly. A radius of 0 is allowed but -1 is not, a cell of 0.01 is accepted but 1e-5
// is not, and 1e39 is more than a float can hold.
INSTANTIATE_TEST_SUITE_P(Blocks, NavigationSettingsTest,
                         ::testing::Values(SettingsCase{"Empty", json::object(), true},
                                           SettingsCase{"AllKeys",
                                                        {{"cellSize", 0.3}, {"cellHeight", 0.2}, {"agentHeight", 1.8},
                                                         {"agentRadius", 0}, {"maxClimb", 0.3}, {"maxSlope", 30}},
                                                        true},
                                           SettingsCase{"UnknownKey", {{"cellsize", 0.3}}, false},
                                           SettingsCase{"NotANumber", {{"agentRadius", "wide"}}, false},
                                           SettingsCase{"ZeroCell", {{"cellSize", 0}}, false},
                                           SettingsCase{"VerticalSlope", {{"maxSlope", 90}}, false},
                                           SettingsCase{"SmallestCell", {{"cellSize", 0.01}, {"cellHeight", 0.01}}, true},
                                           SettingsCase{"TinyCell", {{"cellSize", 1e-5}}, false},
                                           SettingsCase{"DenormalCellHeight", {{"cellHeight", 1e-38}}, false},
                                           SettingsCase{"HugeCell", {{"cellSize", 1e6}}, false},
                                           SettingsCase{"AgentBeyondTheFloatRange", {{"agentHeight", 1e39}}, false},
                                           SettingsCase{"NegativeRadius", {{"agentRadius", -1}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, ProjectSettingsWidenTheAgentMargin) {
    // Added before the load, because the mesh built there has to use this radius.
    content->AddFile("settings/project.json", {{"navigation", {{"agentRadius", 1.0}}}});
    ASSERT_TRUE(LoadScene({{"objects", {Ground(), Box("Block", {0, 1, 0}, {4, 2, 4}, false)}}}));
    EXPECT_FLOAT_EQ(Nav().Settings().agentRadius, 1.0f);
    Vector3 hit;
    // The block's face is at x = 2, so a margin of 1 starts the mesh near x = 3. A search of 0.2
    // around 2.6 ends at 2.8 and misses it, while around 3.4 it succeeds. With the usual 0.4
    // margin both would be found.
    EXPECT_FALSE(Nav().SamplePosition({2.6f, 0, 0}, 0.2f, hit)) << "within 1 m of the block";
    EXPECT_TRUE(Nav().SamplePosition({3.4f, 0, 0}, 0.2f, hit));
}

}  // namespace
