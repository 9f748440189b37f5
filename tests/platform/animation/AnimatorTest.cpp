/*
 * Drives an Animator through controllers written as JSON and checks its states, parameters,
 * curves, events and load errors. A test puts a controller file into the fixture's content, loads
 * a scene whose "Door" object refers to it, changes parameters and steps frames; the results are
 * read from the animator, the transforms, the log and the trace that the Recorder fills.
 * Controllers are read once per engine, so a test that changes a file under the same name restarts
 * the engine first and adds the file again before it loads the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

// Builds one curve key. nlohmann turns a braced list into an object when each element is a pair
// that starts with a string, and into an array otherwise, so the outer list becomes an object and
// the three numbers an array.
json Key(float t, Vector3 v) {
    return {{"time", t}, {"value", {v.x, v.y, v.z}}};
}

// A door: a trigger opens it, the opening swings the hinge and lifts the frame, then it stays open.
json DoorController() {
    // The brace depth matters: a list of objects needs one more pair of braces than a single
    // object, even when it holds one entry. Curve paths are relative to the animator's object:
    // "Hinge" is its child and the empty path is the object itself. Opening has no "loop", so its
    // exit time of 1 is reached once, at the end of the one-second clip.
    return {{"parameters",
             {{{"name", "Open"}, {"type", "trigger"}},
              {{"name", "Forward"}, {"type", "float"}, {"default", 0.5}},
              {{"name", "ActionType"}, {"type", "int"}},
              {{"name", "IsSit"}, {"type", "bool"}}}},
            {"defaultState", "Closed"},
            {"states",
             {{{"name", "Closed"}, {"length", 1}, {"loop", true}},
              {{"name", "Opening"},
               {"length", 1},
               {"curves",
                {{{"path", "Hinge"},
                  {"property", "localRotation"},
                  {"keys", {Key(0, {0, 0, 0}), Key(1, {0, 90, 0})}}},
                 {{"path", ""},
                  {"property", "localPosition"},
                  {"keys", {Key(0, {0, 0, 0}), Key(1, {0, 1, 0})}}}}}},
              {{"name", "Opened"}, {"length", 1}, {"loop", true}}}},
            {"transitions",
             {{{"from", "Closed"},
               {"to", "Opening"},
               {"conditions", {{{"parameter", "Open"}, {"mode", "trigger"}}}}},
              {{"from", "Opening"}, {"to", "Opened"}, {"exitTime", 1}}}}};
}

// Registers the component types, then starts the engine, then adds the Door controller, so that a
// scene naming these types and that file can be loaded in the test body.
class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterAnimationTypes();
        RegisterTestComponents();
        EngineFixture::SetUp();
        // Count looks through the whole trace, so entries left over from an earlier test would be
        // counted too.
        Trace().clear();
        content->AddFile("animators/Door.json", DoorController());
    }

    // "Door" with its animator (and a Recorder for events) and a child "Hinge".
    Animator& LoadDoor(bool active = true, const std::string& controller = "Door") {
        // The child must be called "Hinge" to match the curve path in DoorController, and the
        // Recorder must sit on the animator's own object to receive its animation events.
        const json scene = {
            {"objects",
             {{{"name", "Door"},
               {"active", active},
               {"components", {{{"type", "Animator"}, {"controller", controller}}, {{"type", "Recorder"}}}},
               {"children", {{{"name", "Hinge"}}}}}}}};
        // ASSERT_TRUE needs a function that returns void, so a failed load is reported with
        // EXPECT_TRUE and the log.
        EXPECT_TRUE(LoadScene(scene)) << log.Dump();
        return *FindComponent<Animator>("Door");
    }

    Transform& Hinge() { return Find("Door/Hinge")->GetTransform(); }

    static int Count(const std::string& entry) {
        return static_cast<int>(std::count(Trace().begin(), Trace().end(), entry));
    }
};

// No frame runs between the action and the check, so each change has to be visible at once. That
// also keeps the trigger set in the "trigger" case, as a step would let the Closed to Opening
// transition consume it. A wrong name or type must leave the animator unchanged and log a warning.
TEST_F(AnimatorTest, ParametersByNameAndType) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> act;
        std::function<bool(const Animator&)> holds;
        const char* warning;  // empty: none
    };
    const Case cases[] = {
        {"float", [](Animator& a) { a.SetFloat("Forward", 1.5f); },
         [](const Animator& a) { return a.GetFloat("Forward") == 1.5f; }, ""},
        {"float default", [](Animator&) {}, [](const Animator& a) { return a.GetFloat("Forward") == 0.5f; },
         ""},
        {"int", [](Animator& a) { a.SetInteger("ActionType", 3); },
         [](const Animator& a) { return a.GetInteger("ActionType") == 3; }, ""},
        {"bool", [](Animator& a) { a.SetBool("IsSit", true); },
         [](const Animator& a) { return a.GetBool("IsSit"); }, ""},
        {"trigger", [](Animator& a) { a.SetTrigger("Open"); },
         [](const Animator& a) { return a.GetBool("Open"); }, ""},
        {"reset trigger",
         [](Animator& a) {
             a.SetTrigger("Open");
             a.ResetTrigger("Open");
         },
         [](const Animator& a) { return !a.GetBool("Open"); }, ""},
        {"missing parameter", [](Animator& a) { a.SetFloat("Speed", 2); },
         [](const Animator& a) { return !a.HasParameter("Speed"); }, "parameter 'Speed' does not exist"},
        {"wrong type", [](Animator& a) { a.SetBool("Forward", true); },
         [](const Animator& a) { return a.GetFloat("Forward") == 0.5f; },
         "parameter 'Forward' is a float, not a bool"},
        {"missing state", [](Animator& a) { a.Play("Broken"); },
         [](const Animator& a) { return a.IsInState("Closed"); }, "state 'Broken' could not be found"},
        {"play a state", [](Animator& a) { a.Play("Opened"); },
         [](const Animator& a) { return a.IsInState("Opened"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Loading the scene again gives each case a new animator with default parameters; "float
        // default" depends on this, because the case before it sets Forward to 1.5.
        Animator& a = LoadDoor();
        c.act(a);
        EXPECT_TRUE(c.holds(a));
        // Looks at the first character: an empty text means that the case must log no warning
        // mentioning the Animator.
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning)) << log.Dump();
        } else {
            EXPECT_FALSE(log.Contains("Animator", LogLevel::Warning)) << log.Dump();
        }
    }
}

TEST_F(AnimatorTest, TriggerOpensExitTimeEndsAndTheCurveLandsOnItsEndPose) {
    Animator& door = LoadDoor();
    Step(10);
    EXPECT_TRUE(door.IsInState("Closed"));
    door.SetTrigger("Open");
    // The frame that takes the transition adds no time to the new state. Opening therefore starts
    // at 0 here, and the frame counts below can be read directly as sixtieths of a second.
    Step();
    EXPECT_TRUE(door.IsInState("Opening"));
    EXPECT_FALSE(door.GetBool("Open")) << "firing the transition consumes the trigger";

    // 30 frames are 0.5 s of the one-second clip: half of 90 degrees is 45, and half of the lift
    // of 1 is 0.5.
    Step(30);
    EXPECT_NEAR(Hinge().LocalEulerAngles().y, 45, 1e-3) << "linear between keys";
    EXPECT_NEAR(door.GetTransform().LocalPosition().y, 0.5f, 1e-4);
    // Now 59 of 60 frames have passed, so the normalised time is about 0.98 and the exit time of 1
    // is not reached yet.
    Step(29);
    EXPECT_TRUE(door.IsInState("Opening")) << "the exit time is the clip's end";
    // Frame 60 reaches the exit time. The state changes in this same frame, yet the curves must
    // still be applied at their last key first, or the door would stop just short of 90 degrees.
    Step();
    EXPECT_TRUE(door.IsInState("Opened"));
    EXPECT_TRUE(Quaternion::Approx(Hinge().LocalRotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(door.GetTransform().LocalPosition(), (Vector3{0, 1, 0}));
    Step(30);
    EXPECT_EQ(door.GetTransform().LocalPosition(), (Vector3{0, 1, 0}))
        << "a state without curves leaves the pose";
}

// Each case puts one condition on the transition from Idle to Target and sets one parameter. The
// float cases pin down that "greater" is strict: 0.6 passes a threshold of 0.5, while 0.5 itself
// does not.
TEST_F(AnimatorTest, ConditionsOnParameters) {
    struct Case {
        const char* name;
        const char* parameter;
        json condition;
        std::function<void(Animator&)> set;
        bool moves;
    };
    const Case cases[] = {
        {"float greater",
         "f",
         {{"mode", "greater"}, {"value", 0.5}},
         [](Animator& a) { a.SetFloat("f", 0.6f); },
         true},
        {"float not greater",
         "f",
         {{"mode", "greater"}, {"value", 0.5}},
         [](Animator& a) { a.SetFloat("f", 0.5f); },
         false},
        {"float less",
         "f",
         {{"mode", "less"}, {"value", 0.5}},
         [](Animator& a) { a.SetFloat("f", 0.4f); },
         true},
        {"int equals",
         "i",
         {{"mode", "equals"}, {"value", 2}},
         [](Animator& a) { a.SetInteger("i", 2); },
         true},
        {"int not equal",
         "i",
         {{"mode", "equals"}, {"value", 2}},
         [](Animator& a) { a.SetInteger("i", 3); },
         false},
        {"int notEquals",
         "i",
         {{"mode", "notEquals"}, {"value", 2}},
         [](Animator& a) { a.SetInteger("i", 3); },
         true},
        {"bool true", "b", {{"mode", "true"}}, [](Animator& a) { a.SetBool("b", true); }, true},
        {"bool false", "b", {{"mode", "false"}}, [](Animator& a) { a.SetBool("b", true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const, so the parameter name is added to a copy.
        json condition = c.condition;
        condition["parameter"] = c.parameter;
        Restart();  // controllers are read once per engine
        // There is no "defaultState", so the animator starts in Idle, the first state listed; the
        // cases that must not move depend on that.
        content->AddFile(
            "animators/Cond.json",
            {{"parameters",
              {{{"name", "f"}, {"type", "float"}},
               {{"name", "i"}, {"type", "int"}},
               {{"name", "b"}, {"type", "bool"}}}},
             {"states", {{{"name", "Idle"}}, {{"name", "Target"}}}},
             {"transitions", {{{"from", "Idle"}, {"to", "Target"}, {"conditions", {condition}}}}}});
        Animator& a = LoadDoor(true, "Cond");
        c.set(a);
        Step();
        EXPECT_EQ(a.IsInState("Target"), c.moves);
    }
}

// Covers events with a number, with a string and without an argument, a handler that throws and a
// method that nobody has. The two failures must not keep the later events of the same cycle from
// being called.
TEST_F(AnimatorTest, EventsCallMethodsByNameAlsoOnLoops) {
    ExpectFailure("animation event 'Nobody' has no receiver");
    ExpectFailure("missing reference: the target is unset [in Door#Recorder animation event Fail]");
    // The clip lasts 0.5 s, so in one second time 0 is met at 0, 0.5 and 1.0, three times, while
    // 0.25 is met at 0.25 and 0.75, twice. The events at 0.3 and 0.4 come twice in the same way.
    content->AddFile("animators/Walk.json", {{"states",
                                              {{{"name", "Walk"},
                                                {"length", 0.5},
                                                {"loop", true},
                                                {"events",
                                                 {{{"time", 0}, {"method", "SetCount"}, {"arg", 7}},
                                                  {{"time", 0.25}, {"method", "Ping"}},
                                                  {{"time", 0.25}, {"method", "Fail"}},
                                                  {{"time", 0.3}, {"method", "Say"}, {"arg", "step"}},
                                                  {{"time", 0.4}, {"method", "Nobody"}}}}}}}});
    LoadDoor(true, "Walk");
    Step(60);  // one second: two cycles and the start of a third
    EXPECT_EQ(Count("Door.SetCount(7)"), 3) << "time 0 fires on entry and on every wrap";
    EXPECT_EQ(Count("Door.Ping"), 2);
    EXPECT_EQ(Count("Door.Say(step)"), 2);
    EXPECT_EQ(log.Count("[in Door#Recorder animation event Fail]"), 2)
        << "a failing handler is logged and the rest go on";
    EXPECT_EQ(log.Count("animation event 'Nobody' has no receiver"), 2);
}

TEST_F(AnimatorTest, ParametersSetRightAfterActivationHold) {
    Animator& door = LoadDoor(false);
    // A frame passes while the door is inactive, so the activation below happens between frames
    // and not as part of the scene load.
    Step();
    door.GetObject().SetActive(true);
    // Set after the activation but before its first frame: starting the default state must not
    // reset parameters or drop the trigger.
    door.SetBool("IsSit", true);
    door.SetTrigger("Open");
    Step();
    EXPECT_TRUE(door.IsInState("Opening"));
    EXPECT_TRUE(door.GetBool("IsSit"));

    // Switched off and on with no frame in between, so the return to Closed comes from the
    // activation itself and not from an update.
    door.GetObject().SetActive(false);
    door.GetObject().SetActive(true);
    EXPECT_TRUE(door.IsInState("Closed")) << "activation starts the default state again";
    EXPECT_TRUE(door.GetBool("IsSit")) << "and keeps the parameters";
}

// Half a second of frames is multiplied by speed and, in Normal mode, by the time scale, then
// divided by the one-second length of Closed. Double speed gives 0.5 * 2 = 1.0, which shows that a
// loop's normalised time does not wrap back to 0. UnscaledTime leaves out the time scale and still
// reaches 0.5 at scale 0.
TEST_F(AnimatorTest, TimeAdvancesOnScaledTimeTimesSpeed) {
    struct Case {
        const char* name;
        float speed;
        float timeScale;
        AnimatorUpdateMode mode;
        float normalized;  // after half a second of frames
    };
    const Case cases[] = {
        {"normal", 1, 1, AnimatorUpdateMode::Normal, 0.5f},
        {"double speed", 2, 1, AnimatorUpdateMode::Normal, 1.0f},
        {"stopped needle", 0, 1, AnimatorUpdateMode::Normal, 0.0f},
        {"time stopped", 1, 0, AnimatorUpdateMode::Normal, 0.0f},
        {"unscaled at time scale 0", 1, 0, AnimatorUpdateMode::UnscaledTime, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The restart drops the files added by SetUp, so the controller has to be added again
        // before the door is loaded.
        content->AddFile("animators/Door.json", DoorController());
        Animator& door = LoadDoor();
        door.speed = c.speed;
        door.updateMode = c.mode;
        Time::SetTimeScale(c.timeScale);
        door.Play("Closed");  // a loop: its normalised time counts cycles
        Step(30);
        EXPECT_NEAR(door.NormalizedTime(), c.normalized, 1e-4);
    }
}

// A bad controller must make the whole scene load fail, with the file's path and the exact reason
// logged as errors. The range cases use values just too big for their type: 4294967296 is 2^32,
// which would become 0 if cut to 32 bits, and 1e39 lies above the largest float, about 3.4e38.
TEST_F(AnimatorTest, MalformedControllerIsALoadErrorNamingIt) {
    struct Case {
        const char* name;
        json controller;
        const char* error;
    };
    const Case cases[] = {
        {"unknown state",
         {{"states", {{{"name", "A"}}}}, {"transitions", {{{"from", "A"}, {"to", "B"}, {"exitTime", 1}}}}},
         "no state \"B\""},
        {"mode for another type",
         {{"parameters", {{{"name", "x"}, {"type", "bool"}}}},
          {"states", {{{"name", "A"}}}},
          {"transitions",
           {{{"from", "A"},
             {"to", "A"},
             {"conditions", {{{"parameter", "x"}, {"mode", "greater"}, {"value", 1}}}}}}}},
         "does not apply to the bool parameter"},
        {"transition that never waits",
         {{"states", {{{"name", "A"}}}}, {"transitions", {{{"from", "Any"}, {"to", "A"}}}}},
         "needs conditions or an exit time"},
        {"event outside the clip",
         {{"states", {{{"name", "A"}, {"length", 1}, {"events", {{{"time", 2}, {"method", "Ping"}}}}}}}},
         "within the clip"},
        // Numbers that an int receiver or an int parameter could not hold.
        {"event argument beyond the int range",
         {{"states", {{{"name", "A"}, {"events", {{{"time", 0}, {"method", "SetCount"}, {"arg", 1e10}}}}}}}},
         "an event's \"arg\" must lie within the int range: 10000000000.0"},
        {"int threshold beyond the int range",
         {{"parameters", {{{"name", "n"}, {"type", "int"}}}},
          {"states", {{{"name", "A"}}}},
          {"transitions",
           {{{"from", "A"}, {"to", "A"}, {"conditions", {{{"parameter", "n"}, {"mode", "equals"}, {"value", 1e10}}}}}}}},
         "the value for the int parameter \"n\" must lie within the int range"},
        {"int default beyond the int range",
         {{"parameters", {{{"name", "n"}, {"type", "int"}, {"default", 4294967296LL}}}}, {"states", {{{"name", "A"}}}}},
         "the default of an int is an integer in the int range"},
        {"speed beyond the float range",
         {{"states", {{{"name", "A"}, {"speed", 1e39}}}}},
         "\"speed\" is beyond the float range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reuses the name Bad.json, and without a new engine the controller read for an
        // earlier case could be used again.
        Restart();
        content->AddFile("animators/Bad.json", c.controller);
        // Cleared after the restart, so that the messages checked below belong to this load.
        log.Clear();
        const json scene = {
            {"objects", {{{"name", "A"}, {"components", {{{"type", "Animator"}, {"controller", "Bad"}}}}}}}};
        EXPECT_FALSE(LoadScene(scene));
        EXPECT_TRUE(log.Contains("animators/Bad.json", LogLevel::Error)) << log.Dump();
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << log.Dump();
    }
}

}  // namespace
