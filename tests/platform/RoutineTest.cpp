/*
 * Checks routines, the coroutines a Behaviour runs: when their waits end, in which phase and order
 * they resume, and what stops them. Small coroutines at file scope take the Recorder they write to
 * and leave notes in the trace; tests start them with StartRoutine, advance frames with Step and
 * look at which notes arrived. The first step runs inside StartRoutine, so notes made before the
 * first wait are there without a Step. Most tests use A and B; C sits under P for changes made to
 * a parent, and Hidden starts inactive.
 */
#include <gtest/gtest.h>


#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

using Strings = std::vector<std::string>;

json Obj(const std::string& name, bool active = true, json children = json::array()) {
    return {{"name", name},
            {"active", active},
            {"components", json::array({{{"type", "Recorder"}}})},
            {"children", std::move(children)}};
}

// What the routines noted: the trace without the lifecycle callbacks.
Strings Notes() {
    Strings out;
    for (auto& t : Trace())
        if (t.find(".On") == std::string::npos) out.push_back(t);
    return out;
}

// `wait` and `what` are taken by value because the coroutine lives on after the call that made it.
// `r` is a reference, so the routine must be stopped before its Recorder is freed.
template <class Wait>
Routine NoteAfter(Recorder& r, Wait wait, std::string what) {
    co_await wait;
    r.Note(what);
}

// Stores the frame number through `frame`, so the caller's variable must live for as long as the
// routine can still resume.
template <class Wait>
Routine ResumeAt(Wait wait, uint64_t* frame) {
    co_await wait;
    *frame = Time::FrameCount();
}

Routine TwoSteps(Recorder& r) {
    r.Note("step 1");
    co_await NextFrame();
    r.Note("step 2");
}

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterTestComponents();
        EngineFixture::SetUp();
        ASSERT_TRUE(
            LoadScene({{"objects", {Obj("A"), Obj("B"), Obj("P", true, {Obj("C")}), Obj("Hidden", false)}}}));
        Step();
        Trace().clear();
        a = FindComponent<Recorder>("A");
        b = FindComponent<Recorder>("B");
    }
    Recorder* a = nullptr;
    Recorder* b = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    RoutineHandle h = a->StartRoutine(TwoSteps(*a));
    EXPECT_TRUE(h);
    // No frame has been stepped yet. The whole trace is compared rather than Notes(), which shows
    // that this note is all that starting the routine caused.
    EXPECT_EQ(Trace(), Strings{"A.step 1"});
    Step();
    EXPECT_EQ(TraceWith("step"), (Strings{"A.step 1", "A.step 2"}));
}

// ---- when a wait ends ------------------------------------------------------------------

struct WaitCase {
    const char* name;
    // Builds the routine from the address where it is to store its resume frame. It is called
    // inside the test, so a condition that reads the frame counter counts from the start of the
    // routine and not from when the table was built.
    std::function<Routine(uint64_t*)> start;
    float timeScale;
    float dt;
    int frames;  // frames after the start on which the routine resumes; -1: never
};
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesOnTheExpectedFrame) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    // Zero stands for "not resumed yet", so a resume on frame 0 could not be told apart from none;
    // SetUp has stepped a frame before this point.
    uint64_t resumed = 0;
    const uint64_t started = Time::FrameCount();
    a->StartRoutine(c.start(&resumed));
    const int limit = c.frames < 0 ? 200 : c.frames + 5;
    for (int i = 0; i < limit && resumed == 0; ++i) Step(1, c.dt);
    // When a resume was expected but never came, `resumed` is still 0 and the unsigned difference
    // wraps. Cast to int it is negative, for instance -1 for a start on frame 1, so it cannot
    // equal a frame count of zero or more.
    if (c.frames < 0)
        EXPECT_EQ(resumed, 0u) << "resumed on frame " << resumed - started;
    else
        EXPECT_EQ(static_cast<int>(resumed - started), c.frames);
}

std::function<Routine(uint64_t*)> AfterFrames(int n, bool whileForm) {
    return [n, whileForm](uint64_t* at) {
        // For n = 3 and a start on frame 10, `due` is 13. The while form holds on 10, 11 and 12,
        // and the until form first becomes true on 13, so both resume three frames after the
        // start.
        const uint64_t due = Time::FrameCount() + static_cast<uint64_t>(n);
        if (whileForm) return ResumeAt(WaitWhile([due] { return Time::FrameCount() < due; }), at);
        return ResumeAt(WaitUntil([due] { return Time::FrameCount() >= due; }), at);
    };
}

// For waits that need nothing from the moment of the start. The lambda keeps its own copy of `w`,
// since the table holds it until the test runs.
template <class Wait>
std::function<Routine(uint64_t*)> Waiting(Wait w) {
    return [w](uint64_t* at) { return ResumeAt(w, at); };
}

// A wait of zero or less still takes one frame, even at scale zero. Two seconds at 1/30 per frame
// are 60 frames; one second at half scale gains 1/120 per frame and needs 120. Real seconds ignore
// the scale and so end after 60 frames at scale zero, while a physics step never comes there
// because no scaled time builds up for it.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(WaitCase{"ZeroSeconds", Waiting(WaitForSeconds{0}), 1, 1 / 60.f, 1},
                      WaitCase{"ZeroSecondsAtScaleZero", Waiting(WaitForSeconds{0}), 0, 1 / 60.f, 1},
                      WaitCase{"NegativeSeconds", Waiting(WaitForSeconds{-1}), 1, 1 / 60.f, 1},
                      WaitCase{"NextFrameAtScaleZero", Waiting(NextFrame()), 0, 1 / 60.f, 1},
                      WaitCase{"OneSecondAt60Fps", Waiting(WaitForSeconds{1}), 1, 1 / 60.f, 60},
                      WaitCase{"TwoSecondsAt30Fps", Waiting(WaitForSeconds{2}), 1, 1 / 30.f, 60},
                      WaitCase{"TenSecondsAt50Fps", Waiting(WaitForSeconds{10}), 1, 0.02f, 500},
                      WaitCase{"OneSecondAtHalfScale", Waiting(WaitForSeconds{1}), 0.5f, 1 / 60.f, 120},
                      WaitCase{"ScaledStallsAtScaleZero", Waiting(WaitForSeconds{0.1f}), 0, 1 / 60.f, -1},
                      WaitCase{"RealGoesOnAtScaleZero", Waiting(WaitForRealSeconds{1}), 0, 1 / 60.f, 60},
                      WaitCase{"PhysicsStepStallsAtScaleZero", Waiting(NextPhysicsStep()), 0, 1 / 60.f, -1},
                      WaitCase{"Until", AfterFrames(3, false), 1, 1 / 60.f, 3},
                      WaitCase{"While", AfterFrames(3, true), 1, 1 / 60.f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- order and phases ------------------------------------------------------------------

Routine TwoFrames(Recorder& r, std::string what) {
    co_await NextFrame();
    co_await NextFrame();
    r.Note(what);
}

Routine PhysicsStepThenFrame(Recorder& r, std::string what) {
    co_await NextPhysicsStep();
    co_await NextFrame();
    r.Note(what);
}

TEST_F(RoutineTest, RoutinesDueInOnePassResumeInStartOrder) {
    // Started on B before A, reaching the same pass along different waits.
    b->StartRoutine(TwoFrames(*b, "route 1"));
    a->StartRoutine(PhysicsStepThenFrame(*a, "route 2"));
    // After one step of 0.02 this wait of 0.03 is still open; after two, at 0.04, it has ended.
    // That puts it in the same pass as the other two routes.
    b->StartRoutine(NoteAfter(*b, WaitForSeconds{0.03f}, "route 3"));
    Step(1, 0.02f);
    EXPECT_TRUE(TraceWith("route").empty()) << "nothing is due on the first frame";
    Step(1, 0.02f);
    // The order follows the starts alone: B, A, B, whichever behaviour owns the routine and
    // whatever it waited for.
    EXPECT_EQ(TraceWith("route"), (Strings{"B.route 1", "A.route 2", "B.route 3"}));
}

Routine PhaseProbe(Recorder& r) {
    co_await NextPhysicsStep();
    r.Note("after physics step");
    co_await EndOfFrame();
    r.Note("at end of frame");
}

TEST_F(RoutineTest, PhysicsStepAndEndOfFrameWaitsResumeInTheirPhases) {
    a->StartRoutine(PhaseProbe(*a));
    Step(1, 0.04f);  // two physics steps
    // The first note stands between the two fixed updates, so the routine resumes after the very
    // next physics step and not after the whole batch. The second follows OnLateUpdate in the same
    // frame.
    EXPECT_EQ(TraceWith("A."), (Strings{"A.OnFixedUpdate", "A.after physics step", "A.OnFixedUpdate",
                                        "A.OnUpdate", "A.OnLateUpdate", "A.at end of frame"}));
}

Routine Child(Recorder& r, int frames) {
    r.Note("child begins");
    // With `frames` at 0 there is no wait at all, and the child ends in its first step.
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    r.Note("child ends");
}

Routine Parent(Recorder& r, int childFrames) {
    r.Note("parent begins");
    // Awaiting a Routine runs the child's first step at once and holds the parent back until the
    // child has ended.
    co_await Child(r, childFrames);
    r.Note("parent goes on");
}

TEST_F(RoutineTest, ParentWaitsForItsChildRoutine) {
    a->StartRoutine(Parent(*a, 0));
    EXPECT_EQ(Notes(), (Strings{"A.parent begins", "A.child begins", "A.child ends", "A.parent goes on"}))
        << "a child that ends in its first step lets the parent go on at once";

    Trace().clear();
    a->StartRoutine(Parent(*a, 2));
    // The child waits twice and ends in the second step. The parent goes on only in the third, so
    // a child that had to wait costs its parent one more frame.
    Step(2);
    EXPECT_EQ(Notes(), (Strings{"A.parent begins", "A.child begins", "A.child ends"}));
    Step();
    EXPECT_EQ(Notes().back(), "A.parent goes on");
}

TEST_F(RoutineTest, StoppingAParentStopsItsChild) {
    RoutineHandle parent = a->StartRoutine(Parent(*a, 2));
    a->StopRoutine(parent);
    // Four steps are more than the two frames the child waits for, so "child ends" would show if
    // the child had been left running.
    Step(4);
    EXPECT_EQ(Notes(), (Strings{"A.parent begins", "A.child begins"}));
}

// ---- stopping ---------------------------------------------------------------------------

TEST_F(RoutineTest, StoppingByHandleIsSafeTwiceAndAfterTheEnd) {
    // Ends in the step below, so its handle is already stale when the next two routines start.
    // Those are the ones a stale handle might wrongly reach.
    RoutineHandle finished = a->StartRoutine(NoteAfter(*a, NextFrame(), "finished"));
    Step();
    RoutineHandle stopped = a->StartRoutine(NoteAfter(*a, NextFrame(), "stopped"));
    RoutineHandle running = a->StartRoutine(NoteAfter(*a, WaitForSeconds{0.1f}, "still running"));
    a->StopRoutine(stopped);
    a->StopRoutine(stopped);
    a->StopRoutine(finished);
    // An empty handle names no routine, and stopping it must do nothing.
    a->StopRoutine(RoutineHandle{});
    Step(10);
    EXPECT_EQ(TraceIndex("A.stopped"), -1);
    EXPECT_EQ(TraceWith("running"), Strings{"A.still running"})
        << "stale handles must not reach a live routine";
    EXPECT_NE(stopped, running);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatBehavioursRoutines) {
    a->StartRoutine(NoteAfter(*a, NextFrame(), "one"));
    a->StartRoutine(NoteAfter(*a, WaitForSeconds{0.05f}, "two"));
    b->StartRoutine(NoteAfter(*b, NextFrame(), "other's"));
    a->StopAllRoutines();
    Step(5);
    EXPECT_EQ(TraceWith("'s"), Strings{"B.other's"});
    EXPECT_TRUE(TraceWith("A.one").empty());
    EXPECT_TRUE(TraceWith("A.two").empty());
}

TEST_F(RoutineTest, StopAllRoutinesReachesRoutinesAroundOnesThatEnded) {
    a->StartRoutine(NoteAfter(*a, WaitForSeconds{0.1f}, "oldest"));
    // Ends in the first step, between routines that are still waiting. StopAllRoutines then has to
    // reach the older one before it and the parent and the newest one after it.
    a->StartRoutine(NoteAfter(*a, NextFrame(), "short"));
    a->StartRoutine(Parent(*a, 5));
    a->StartRoutine(NoteAfter(*a, WaitForSeconds{0.1f}, "newest"));
    Step();
    EXPECT_EQ(TraceWith("short"), Strings{"A.short"});
    a->StopAllRoutines();
    // Stopping everything must not keep the behaviour from starting routines afterwards.
    a->StartRoutine(NoteAfter(*a, NextFrame(), "after"));
    Step(10);
    EXPECT_TRUE(TraceWith("oldest").empty());
    EXPECT_TRUE(TraceWith("newest").empty());
    EXPECT_TRUE(TraceWith("child ends").empty()) << "the child stops with its parent";
    EXPECT_EQ(TraceWith("after"), Strings{"A.after"});
}

struct OwnerChange {
    const char* name;
    std::function<void(Object& parent, Recorder& child)> act;
    bool resumes;
};
void PrintTo(const OwnerChange& c, std::ostream* os) {
    *os << c.name;
}

class RoutineOwnerTest : public RoutineTest, public ::testing::WithParamInterface<OwnerChange> {};

TEST_P(RoutineOwnerTest, DeactivationStopsRoutinesAndDisablingDoesNot) {
    auto* c = FindComponent<Recorder>("P/C");
    // Started before the change below, with a wait long enough that the change falls in the middle
    // of it.
    c->StartRoutine(NoteAfter(*c, WaitForSeconds{0.05f}, "resumed"));
    GetParam().act(*Find("P"), *c);
    Step(10);
    EXPECT_EQ(TraceWith("resumed").size(), GetParam().resumes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Owner, RoutineOwnerTest,
    ::testing::Values(
        OwnerChange{"ObjectDeactivatedAndBack",
                    [](Object&, Recorder& c) {
                        // Off and on again with no frame in between: the routine is stopped by the
                        // deactivation itself, and activating the object does not bring it back.
                        c.GetObject().SetActive(false);
                        c.GetObject().SetActive(true);
                    },
                    false},
        OwnerChange{"ParentDeactivated", [](Object& parent, Recorder&) { parent.SetActive(false); }, false},
        OwnerChange{"ComponentDisabled", [](Object&, Recorder& c) { c.SetEnabled(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    auto* hidden = FindComponent<Recorder>("Hidden");
    // TwoSteps leaves a note before its first wait, so an empty trace shows that the body was
    // never entered.
    RoutineHandle h = hidden->StartRoutine(TwoSteps(*hidden));
    EXPECT_FALSE(h);
    EXPECT_TRUE(TraceWith("step").empty()) << "not even the first step runs";
    EXPECT_TRUE(log.Contains("Routine couldn't be started because the object 'Hidden' is inactive (Recorder)",
                             LogLevel::Error))
        << log.Dump();
}

// ---- a routine that changes its own object ----------------------------------------------

Routine DeactivatesItself(Recorder& r, bool waitFirst, bool restart) {
    // Decides whether the deactivation happens in the first step, inside StartRoutine, or in a
    // step resumed by a later frame.
    if (waitFirst) co_await NextFrame();
    // This stops the routine whose code is running right now. The coroutine has to stay alive
    // until its next wait, because the lines below still use its state.
    r.GetObject().SetActive(false);
    r.Note("step finishes");
    if (restart) {
        r.GetObject().SetActive(true);
        // Started after the object's earlier routines were stopped, so it must not be swept away
        // with them.
        r.StartRoutine(NoteAfter(r, NextFrame(), "new routine resumed"));
    }
    // The stopped routine suspends here for the last time; the note below must never appear.
    co_await NextFrame();
    r.Note("stopped routine resumed");
}

class RoutineSelfDeactivationTest : public RoutineTest,
                                    public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(RoutineSelfDeactivationTest, StepFinishesAndARestartInTheSameCallWorks) {
    auto [waitFirst, restart] = GetParam();
    a->StartRoutine(DeactivatesItself(*a, waitFirst, restart));
    Step(3);
    EXPECT_EQ(TraceWith("step finishes").size(), 1u);
    EXPECT_TRUE(TraceWith("stopped routine resumed").empty());
    EXPECT_EQ(TraceWith("new routine resumed").size(), restart ? 1u : 0u);
    // Only the restart path switches the object back on.
    EXPECT_EQ(Find("A")->ActiveSelf(), restart);
}

INSTANTIATE_TEST_SUITE_P(FirstStepOrLater, RoutineSelfDeactivationTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto& info) {
                             // The pair (false, true) becomes "FirstStepRestarted".
                             return std::string(std::get<0>(info.param) ? "Resumed" : "FirstStep") +
                                    (std::get<1>(info.param) ? "Restarted" : "Stopped");
                         });

TEST_F(RoutineTest, DestroyedObjectsRoutinesStop) {
    a->StartRoutine(NoteAfter(*a, WaitForSeconds{0.05f}, "resumed"));
    // Started while the object is being torn down: it must never reach the freed component.
    a->onDestroy = [](Recorder& r) {
        r.StartRoutine(NoteAfter(r, NextFrame(), "started in OnDestroy resumed"));
    };
    Destroy(Find("A"));
    Step(10);
    EXPECT_EQ(Find("A"), nullptr);
    // Both notes end in "resumed", so this one check covers the routine that was waiting and the
    // one started in OnDestroy.
    EXPECT_TRUE(TraceWith("resumed").empty());
}

Routine Throws(Recorder& r, bool waitFirst) {
    if (waitFirst) co_await NextFrame();
    r.Note(r.target->Name());  // the target is unset
    r.Note("after failure");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    ExpectFailure("missing reference: the target is unset [in A#Recorder routine]");
    // An exception can leave a routine by two paths: from the first step, which runs inside
    // StartRoutine, and from a step resumed by a later frame.
    for (bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "in a resumed step" : "in the first step");
        Trace().clear();
        // Cleared for each pass, because the count below must see the failure of this pass alone.
        log.Clear();
        a->StartRoutine(NoteAfter(*a, WaitForSeconds{0.05f}, "other routine"));
        // In the first-step pass the exception must not come out of StartRoutine, where it would
        // end the test.
        a->StartRoutine(Throws(*a, waitFirst));
        Step(10);
        EXPECT_EQ(log.Count("missing reference: the target is unset [in A#Recorder routine]"), 1)
            << log.Dump();
        EXPECT_TRUE(TraceWith("after failure").empty());
        EXPECT_EQ(TraceWith("other routine").size(), 1u);
        // One update for each of the ten steps: the failed routine does not take its component out
        // of the update loop.
        EXPECT_EQ(TraceWith("A.OnUpdate").size(), 10u);
    }
}

Routine WaitOnShared(Recorder& r, std::shared_ptr<bool> flag) {
    // The condition holds its own share of the flag besides the one in the parameter. Both have to
    // go when the coroutine is destroyed, which is what the test counts.
    auto ready = [flag] { return *flag; };
    co_await WaitUntil(ready);
    r.Note("flag seen");
}

// A condition that owns its captures is released exactly once, whether its routine ends or is
// dropped while waiting (the owner's object destroyed).
TEST_F(RoutineTest, ConditionCapturesAreReleasedOnceWhenTheRoutineEndsOrIsDropped) {
    for (bool dropWhileWaiting : {false, true}) {
        SCOPED_TRACE(dropWhileWaiting ? "dropped while waiting" : "ran to its end");
        // Loaded anew for each pass, since the second one destroys Owner.
        LoadScene({{"objects", {Obj("Owner")}}});
        Recorder* owner = FindComponent<Recorder>("Owner");
        auto flag = std::make_shared<bool>(false);
        owner->StartRoutine(WaitOnShared(*owner, flag));
        Step(2);
        EXPECT_GT(flag.use_count(), 1);
        if (dropWhileWaiting)
            engine::Destroy(&owner->GetObject());
        else
            *flag = true;
        Step(2);
        // Only the test's own share is left. A leaked capture would keep the count above 1, and
        // one released twice would bring it below.
        EXPECT_EQ(flag.use_count(), 1);
        EXPECT_EQ(TraceWith("flag seen").size(), dropWhileWaiting ? 0u : 1u);
        // Without this, "flag seen" from the first pass would be counted in the second, which
        // expects none.
        Trace().clear();
    }
}

}  // namespace
