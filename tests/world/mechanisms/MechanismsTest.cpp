/*
 * Drives the lift, the path platform, the spinning platform, the trampoline and the vent through
 * simulated time, and checks where things end up, how long they take and which notes and sounds
 * they leave. A test loads the shared scene with LoadMechanisms, calls a component, then advances
 * the clock with Step, Seconds or SecondsUntil. The table-driven tests reload the scene for each
 * case, so nothing left over from one case may reach the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "tests/world/WorldScene.h"
#include "world/mechanisms/Duct.h"
#include "world/mechanisms/Elevator.h"
#include "world/mechanisms/PlatformMovePath.h"
#include "world/mechanisms/PlatformRotation.h"
#include "world/mechanisms/Trampolien.h"

using namespace engine;
using namespace world_test;

namespace {

// A lift whose floor starts at (60, 0, 0) with destinations 10 up and 10 along x; a path platform
// and its leader at (-60, 0, 0); a spinning platform; a trampoline; a vent with three screws.
class MechanismsTest : public WorldScene {
protected:
    // The arguments shape only the path platform: the seconds for one pass and the points its
    // leader visits. By default that is 20 units along z in one second. The lift's duration is,
    // despite its name, a speed: 5 makes a 10-unit trip last 2 seconds, as the timings below
    // expect.
    void LoadMechanisms(float pathDuration = 1, json pathPoints = {{-60, 0, 10}, {-60, 0, 20}}) {
        LoadWorld(json::array(
            {{{"name", "Lift"},
              {"components",
               {{{"type", "Elevator"},
                 {"groundTrans", "Lift/Floor"},
                 {"target", {"Lift/Top", "Lift/Side"}},
                 {"duration", 5},
                 {"timeDelay", 1},
                 {"success", Note("arrived")}}}},
              {"children",
               {{{"name", "Floor"}, {"position", {60, 0, 0}}},
                {{"name", "Top"}, {"position", {60, 10, 0}}},
                {{"name", "Side"}, {"position", {70, 0, 0}}}}}},
             {{"name", "Mover"}, {"position", {-60, 0, 0}}},
             {{"name", "Leader"}, {"position", {-60, 0, 0}}},
             {{"name", "Path"},
              {"components",
               {{{"type", "PlatformMovePath"},
                 {"groundTrans", "Mover"},
                 {"pathTrans", "Leader"},
                 {"duration", pathDuration},
                 {"easeType", "Linear"},
                 {"waypoints", pathPoints}}}}},
             {{"name", "Spinner"},
              {"position", {0, 0, 60}},
              {"components", {{{"type", "PlatformRotation"}, {"platform", "Spinner"}, {"isActive", true}}}}},
             {{"name", "Landing"}, {"position", {0, 0, 10}}},
             {{"name", "Trampoline"},
              {"components",
               {{{"type", "Trampolien"}, {"targetTrans", "Landing"}, {"duration", 1}, {"jumpheight", 3}, {"easeType", "Linear"}}}}},
             {{"name", "Cover"},
              {"position", {0, 5, -60}},
              {"components",
               {{{"type", "TweenAnimation"}, {"endValue", {0, 5, -62}}, {"duration", 0.5}},
                {{"type", "Duct"}, {"DoAnimation", "Cover#TweenAnimation"}, {"totalScrew", 3}}}}}}));
    }

    game::Elevator& Lift() { return *FindComponent<game::Elevator>("Lift"); }
    Vector3 FloorAt() { return Find("Lift/Floor")->GetTransform().Position(); }
    game::PlatformMovePath& PathPlatform() { return *FindComponent<game::PlatformMovePath>("Path"); }
    Vector3 MoverAt() { return Find("Mover")->GetTransform().Position(); }
    // Steps until `done` holds or `limit` seconds passed; returns the seconds it took.
    float SecondsUntil(const std::function<bool()>& done, float limit = 20) {
        float t = 0;
        // The condition is tested before the first step, so one that already holds gives 0.
        // Reaching the limit is not reported as a failure; callers must assert on the time or the
        // state afterwards.
        while (!done() && t < limit) {
            Step(1, kStepDt);
            t += kStepDt;
        }
        return t;
    }
};

TEST_F(MechanismsTest, TheLiftTravelsAtItsSpeedAndRaisesSuccessOncePerMove) {
    struct Case {
        const char* name;
        std::function<void(game::Elevator&)> start;
        float seconds;  // until success
        Vector3 end;
    };
    // A round trip takes 10 / 5 = 2 seconds out, 1 second of waiting and 2 seconds back, 5 in all.
    // Destination 0 is as far away as destination 1, so in the third case time and end position
    // alone could not tell which of the two trips was made.
    const Case cases[] = {
        {"one way, 10 units at 5 per second", [](game::Elevator& e) { e.MoveToTarget(0); }, 2.0f, {60, 10, 0}},
        {"out, a second's wait, back", [](game::Elevator& e) { e.MoveRoundTrip(1); }, 5.0f, {60, 0, 0}},
        {"a second round trip during the first is ignored",
         [](game::Elevator& e) {
             e.MoveRoundTrip(1);
             e.MoveRoundTrip(0);
         },
         5.0f, {60, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadMechanisms();
        c.start(Lift());
        const float t = SecondsUntil([] { return !Notes().empty(); });
        EXPECT_NEAR(t, c.seconds, 0.03f);
        EXPECT_TRUE(Vector3::Distance(FloorAt(), c.end) < 0.1f);
        Seconds(3);
        EXPECT_EQ(Notes().size(), 1u);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"elevator"});
    }
}

TEST_F(MechanismsTest, ALiftAlreadyThereArrivesOnTheNextStep) {
    LoadMechanisms();
    Find("Lift/Floor")->GetTransform().SetPosition({60, 10, 0});
    Lift().MoveToTarget(0);
    Step(1, kStepDt);
    EXPECT_EQ(Notes(), std::vector<std::string>{"arrived"});
}

// The new call replaces the destination and the place to return to, while the wait and the return
// stay in force. The floor is near (65, 0, 0) when called, so it travels about 11.2 units to (60,
// 10, 0), waits a second and goes back to (65, 0, 0), not to (60, 0, 0).
TEST_F(MechanismsTest, AOneWayMoveDuringTheOutwardHalfWaitsThereAndReturnsToWhereItWasCalled) {
    LoadMechanisms();
    Lift().MoveRoundTrip(1);
    Seconds(1);  // 5 units along x
    Lift().MoveToTarget(0);
    const Vector3 calledAt = FloorAt();
    SecondsUntil([this] { return Vector3::Distance(FloorAt(), {60, 10, 0}) < 0.1f; });
    Seconds(0.5f);
    EXPECT_TRUE(Vector3::Distance(FloorAt(), {60, 10, 0}) < 0.1f) << "waits there";
    // Success comes only after the return. Were it raised at the far end, this loop would stop at
    // once and the position check would fail.
    SecondsUntil([] { return !Notes().empty(); });
    EXPECT_TRUE(Vector3::Distance(FloorAt(), calledAt) < 0.1f);
}

TEST_F(MechanismsTest, RestartingTheLiftForgetsAHalfDoneRoundTrip) {
    LoadMechanisms();
    Lift().MoveRoundTrip(1);
    Seconds(2.5f);  // waiting at the far end
    Lift().ReStart();
    EXPECT_EQ(FloorAt(), (Vector3{60, 0, 0}));
    // Had the round trip survived the restart, success would come only after a wait and a return,
    // with the floor back at (60, 0, 0).
    Lift().MoveToTarget(0);
    SecondsUntil([] { return !Notes().empty(); });
    Seconds(3);
    EXPECT_TRUE(Vector3::Distance(FloorAt(), {60, 10, 0}) < 0.1f) << "a one-way move stays one way";
    EXPECT_EQ(Notes().size(), 1u);
}

// The lift has two targets, so -1 and 2 lie just outside the valid indices 0 and 1. The throw must
// leave the lift unchanged: canmove stays false and the floor does not stir.
TEST_F(MechanismsTest, ABadDestinationIsAnErrorAndTheLiftStaysIdle) {
    LoadMechanisms();
    EXPECT_THROW(Lift().MoveToTarget(-1), IndexOutOfRangeError);
    EXPECT_THROW(Lift().MoveRoundTrip(2), IndexOutOfRangeError);
    EXPECT_FALSE(Lift().canmove);
    Seconds(1);
    EXPECT_EQ(FloorAt(), (Vector3{60, 0, 0}));
}

TEST_F(MechanismsTest, ThePathPlatformGoesOutAndWaitsForTheReturnWhicheverComesFirst) {
    struct Case {
        const char* name;
        float turnBackAt;  // seconds after the start; below 0: after the outward pass
        float backAt;      // seconds until the platform is home
    };
    // A pass takes 1 second. Asked at 0.5, the platform turns as soon as it reaches the far end
    // and is home at 1 + 1 = 2. Asked at 1.5, it has waited half a second and is home at 1.5 + 1 =
    // 2.5.
    const Case cases[] = {
        {"return asked during the pass: no stop at the far end", 0.5f, 2.0f},
        {"return asked after the pass", 1.5f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadMechanisms();
        PathPlatform().MoveToPath();
        Seconds(c.turnBackAt);
        PathPlatform().TurnBack();
        if (c.turnBackAt > 1) {
            EXPECT_TRUE(Vector3::Distance(MoverAt(), {-60, 0, 20}) < 0.01f) << "waited at the far end";
        }
        // The arrival is bracketed: still moving 0.1 seconds before backAt, at rest 0.1 seconds
        // after it.
        Seconds(c.backAt - c.turnBackAt - 0.1f);
        EXPECT_TRUE(PathPlatform().isMove);
        Seconds(0.2f);
        EXPECT_FALSE(PathPlatform().isMove);
        EXPECT_EQ(MoverAt(), (Vector3{-60, 0, 0}));
    }
}

TEST_F(MechanismsTest, ThePathPlatformIgnoresTurnBackAtRestAndDuringTheReturn) {
    LoadMechanisms();
    PathPlatform().TurnBack();
    PathPlatform().MoveToPath();
    // The pass ends at 1 second; had the early ask been remembered, the platform would already be
    // on its way back at 1.1.
    Seconds(1.1f);
    EXPECT_TRUE(Vector3::Distance(MoverAt(), {-60, 0, 20}) < 0.01f) << "an early ask does not count";
    PathPlatform().TurnBack();
    Seconds(0.5f);
    PathPlatform().TurnBack();
    Seconds(0.7f);
    EXPECT_EQ(MoverAt(), (Vector3{-60, 0, 0}));
    PathPlatform().TurnBack();
    Seconds(1.5f);
    EXPECT_EQ(MoverAt(), (Vector3{-60, 0, 0})) << "home: no second return";
    EXPECT_FALSE(PathPlatform().isMove);
}

TEST_F(MechanismsTest, ThePlatformLagsALeaderFasterThan200UnitsPerSecond) {
    LoadMechanisms(0.1f, {{-60, 0, 40}});
    PathPlatform().MoveToPath();
    Step(3, kStepDt);
    EXPECT_LE(Vector3::Distance(MoverAt(), {-60, 0, 0}), 200 * 3 * kStepDt + 1e-3f);
    EXPECT_GT(Vector3::Distance(Find("Leader")->GetTransform().Position(), MoverAt()), 1.0f);
}

TEST_F(MechanismsTest, TheDebugKeyStartsThePath) {
    LoadMechanisms();
    Input::Script().KeyDown(KeyCode::E);
    Step(1, kStepDt);
    Input::Script().KeyUp(KeyCode::E);
    EXPECT_TRUE(PathPlatform().isMove);
}

TEST_F(MechanismsTest, TheSpinningPlatformTurnsAboutItsOwnAxisEachPhysicsStep) {
    struct Case {
        const char* name;
        Vector3 axis;
        bool active;
        Quaternion after;  // one second
    };
    // The turn is 30 degrees per second whatever the length of the axis: (0, 0, 4) gives 30
    // degrees, not 120. A zero axis has no direction and must leave the rotation unchanged.
    const Case cases[] = {
        {"about y", {0, 1, 0}, true, Quaternion::Euler(0, 30, 0)},
        {"an unnormalised axis", {0, 0, 4}, true, Quaternion::Euler(0, 0, 30)},
        {"a zero axis", {0, 0, 0}, true, Quaternion::Identity()},
        {"inactive", {0, 1, 0}, false, Quaternion::Identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadMechanisms();
        auto& spin = *FindComponent<game::PlatformRotation>("Spinner");
        spin.rotationAxis = c.axis;
        spin.SetActive(c.active);
        Find("Spinner")->GetTransform().SetRotation(Quaternion::Identity());
        Seconds(1);
        EXPECT_TRUE(Quaternion::Approx(Find("Spinner")->GetTransform().Rotation(), c.after, 1e-3f));
    }
}

// The flight lasts 1 second, so the checks at 0.5 and 1.02 seconds fall in the air and just after
// landing. The second PlayerJump must neither restart the flight nor add sounds.
TEST_F(MechanismsTest, TheTrampolineThrowsThePlayerOnceAndLandsThemWithControl) {
    LoadMechanisms();
    auto& trampoline = *FindComponent<game::Trampolien>("Trampoline");
    trampoline.PlayerJump();
    Seconds(0.5f);
    EXPECT_FALSE(body->canControl);
    EXPECT_GT(BodyTransform().Position().y, 1.0f);
    trampoline.PlayerJump();
    Seconds(0.52f);
    EXPECT_TRUE(body->canControl);
    EXPECT_TRUE(Vector3::Distance(BodyTransform().Position(), {0, 0, 10}) < 0.2f);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"bounce", "jump"})) << "the jump in the air is ignored";
}

// Landing normally gives control back, so it has to take into account a death during the flight.
// The check comes at 1.1 seconds, when the flight is over.
TEST_F(MechanismsTest, APlayerWhoDiesInTheAirLandsWithoutControl) {
    LoadMechanisms();
    FindComponent<game::Trampolien>("Trampoline")->PlayerJump();
    Seconds(0.5f);
    player->IsDie(2);
    Seconds(0.6f);
    EXPECT_FALSE(body->canControl);
}

TEST_F(MechanismsTest, TheVentOpensOnItsLastScrewOnly) {
    LoadMechanisms();
    auto& duct = *FindComponent<game::Duct>("Cover");
    duct.CheckLock();
    duct.CheckLock();
    Seconds(1);
    EXPECT_EQ(Find("Cover")->GetTransform().Position(), (Vector3{0, 5, -60}));
    duct.CheckLock();
    Seconds(1);
    EXPECT_EQ(Find("Cover")->GetTransform().Position(), (Vector3{0, 5, -62}));
    // The cover is put back by hand, so that a fourth call that replayed the half-second tween
    // would show.
    Find("Cover")->GetTransform().SetPosition({0, 5, -60});
    duct.CheckLock();
    Seconds(1);
    EXPECT_EQ(Find("Cover")->GetTransform().Position(), (Vector3{0, 5, -60})) << "later screws do nothing";
}

}  // namespace
