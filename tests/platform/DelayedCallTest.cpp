/*
 * Checks when calls queued by name with Invoke run, in what order, and what cancels them. The
 * fixture loads a scene with two Recorder objects, A and B, steps one frame and clears the trace.
 * A test then queues calls, advances frames with Step and compares Calls() with the entries it
 * expects. Both recorders write to the same trace, so its order also shows the order across
 * behaviours; tests with a second part clear it in between.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

using Strings = std::vector<std::string>;

json Obj(const std::string& name) {
    return {{"name", name}, {"components", json::array({{{"type", "Recorder"}}})}};
}

// What the delayed calls did: the trace without the lifecycle callbacks.
Strings Calls() {
    Strings out;
    // The filter keys on the text ".On": "A.OnUpdate" is dropped and "A.Ping" kept.
    for (auto& t : Trace())
        if (t.find(".On") == std::string::npos) out.push_back(t);
    return out;
}

class DelayedCallTest : public EngineFixture {
protected:
    void SetUp() override {
        // The scene names its components by type string, so the types are registered before it is
        // loaded.
        RegisterTestComponents();
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene({{"objects", {Obj("A"), Obj("B")}}}));
        Step();
        Trace().clear();
        a = FindComponent<Recorder>("A");
        b = FindComponent<Recorder>("B");
    }

    // Frames stepped until `entry` shows in the trace; -1 when it did not within `limit`.
    int FramesUntil(const std::string& entry, int limit, float dt = kDt) {
        // The check follows the step, so the result is at least 1: an entry written during the
        // first step gives 1.
        for (int i = 1; i <= limit; ++i) {
            Step(1, dt);
            if (TraceIndex(entry) >= 0) return i;
        }
        return -1;
    }

    // Plain pointers into the loaded scene. They do not keep the components alive, so nothing may
    // use them once a frame has carried out a Destroy.
    Recorder* a = nullptr;
    Recorder* b = nullptr;
};

struct DelayCase {
    const char* name;
    float delay;
    float timeScale;
    float dt;
    int frames;  // -1: never
};
// GoogleTest picks this overload up to show a case by its name rather than as raw bytes.
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class DelayedCallDueTest : public DelayedCallTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedCallDueTest, RunsOnTheFrameItIsDue) {
    const DelayCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    a->Invoke("Ping", c.delay);
    EXPECT_TRUE(Calls().empty()) << "never inside the caller";
    // Five steps of slack let a late call report its real frame instead of -1. A call that must
    // never run gets 200 steps, more than three unscaled seconds for a delay of 0.1.
    EXPECT_EQ(FramesUntil("A.Ping", c.frames < 0 ? 200 : c.frames + 5, c.dt), c.frames);
}

// One second at 1/60 per frame is due on step 60; at half scale a step adds only 1/120, so it
// takes 120. The counts are exact, so rounding in the summed float time must not move a call by a
// frame. At scale zero a zero delay still runs on the next frame.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedCallDueTest,
                         ::testing::Values(DelayCase{"Zero", 0, 1, 1 / 60.f, 1},
                                           DelayCase{"ZeroAtScaleZero", 0, 0, 1 / 60.f, 1},
                                           DelayCase{"Negative", -1, 1, 1 / 60.f, 1},
                                           DelayCase{"OneSecondAt60Fps", 1, 1, 1 / 60.f, 60},
                                           DelayCase{"TenSecondsAt50Fps", 10, 1, 0.02f, 500},
                                           DelayCase{"OneSecondAtHalfScale", 1, 0.5f, 1 / 60.f, 120},
                                           DelayCase{"PositiveStallsAtScaleZero", 0.1f, 0, 1 / 60.f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedCallTest, ZeroDelayFromAnUpdateWaitsForTheNextFrame) {
    a->onUpdate = [](Recorder& r) {
        r.Invoke("Ping", 0);
        // Makes the hook a one-off; left in place, it would queue another Ping in the second step.
        r.onUpdate = nullptr;
    };
    Step();
    EXPECT_TRUE(Calls().empty()) << "the delayed-call phase of the calling frame must not run it";
    Step();
    EXPECT_EQ(Calls(), Strings{"A.Ping"});
}

// Secret is private: calls reach it because Describe registered it.
TEST_F(DelayedCallTest, EqualDueTimesRunFirstInFirstOutAndDuplicatesAllRun) {
    // Four calls share one delay and one frame, so only the order in which they were made can
    // separate them. They alternate between A and B, which a queue grouped by behaviour would not
    // reproduce.
    b->Invoke("Ping", 0.05f);
    a->Invoke("Ping", 0.05f);
    b->Invoke("Secret", 0.05f);
    b->Invoke("Ping", 0.05f);
    a->Invoke("Secret", 0.02f);  // made last, due first
    Step(5);
    EXPECT_EQ(Calls(), (Strings{"A.Secret", "B.Ping", "A.Ping", "B.Secret", "B.Ping"}));
}

TEST_F(DelayedCallTest, UnknownOrArgumentTakingNameWarnsAndRunsNothing) {
    ExpectFailure("Trying to Invoke method: Recorder.Nope couldn't be called");
    ExpectFailure("Trying to Invoke method: Recorder.SetCount couldn't be called");
    a->Invoke("Nope", 0);
    // Scene events can call SetCount with a number, so the refusal here rests on the missing
    // argument and not on the name.
    a->Invoke("SetCount", 0);  // takes an argument: a delayed call cannot give one
    EXPECT_FALSE(a->IsInvoking("Nope"));
    Step(3);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(log.Contains("Trying to Invoke method: Recorder.Nope couldn't be called (A#Recorder)",
                             LogLevel::Warning))
        << log.Dump();
    EXPECT_TRUE(log.Contains("Recorder.SetCount couldn't be called", LogLevel::Warning)) << log.Dump();
}

TEST_F(DelayedCallTest, CancelAndIsInvoking) {
    a->Invoke("Ping", 0.05f);
    a->Invoke("Secret", 0.05f);
    b->Invoke("Ping", 0.05f);
    EXPECT_TRUE(a->IsInvoking("Ping"));
    a->CancelInvoke("Ping");
    EXPECT_FALSE(a->IsInvoking("Ping"));
    EXPECT_TRUE(a->IsInvoking("Secret"));
    EXPECT_TRUE(b->IsInvoking("Ping")) << "cancelling is per behaviour";
    Step(5);
    EXPECT_EQ(Calls(), (Strings{"A.Secret", "B.Ping"}));
    EXPECT_FALSE(a->IsInvoking("Secret")) << "a call that ran is no longer pending";

    Trace().clear();
    a->Invoke("Ping", 0.05f);
    // Even with no delay the call is pending until a frame runs, so the cancel below catches it.
    a->Invoke("Secret", 0);
    b->Invoke("Secret", 0.05f);
    a->CancelInvoke();
    EXPECT_FALSE(a->IsInvoking("Ping"));
    EXPECT_FALSE(a->IsInvoking("Secret"));
    Step(5);
    EXPECT_EQ(Calls(), Strings{"B.Secret"});
}

TEST_F(DelayedCallTest, CancellingEveryCallSparesLaterCallsAndOtherBehaviours) {
    a->Invoke("Ping", 0.05f);
    // Two Pings with different delays: the cancel has to drop both, not just the first one found.
    a->Invoke("Ping", 0.1f);
    a->Invoke("Secret", 0.05f);
    b->Invoke("Ping", 0.05f);
    a->CancelInvoke();
    // Made after the cancel, so it survives. B's Ping has the same delay and was made earlier,
    // hence B.Ping comes first below.
    a->Invoke("Secret", 0.05f);
    EXPECT_TRUE(a->IsInvoking("Secret"));
    EXPECT_FALSE(a->IsInvoking("Ping"));
    EXPECT_TRUE(b->IsInvoking("Ping"));
    Step(10);
    EXPECT_EQ(Calls(), (Strings{"B.Ping", "A.Secret"}));

    Trace().clear();
    a->Invoke("Ping", 0.05f);
    a->CancelInvoke();
    a->Invoke("Ping", 0.05f);
    a->CancelInvoke("Ping");
    EXPECT_FALSE(a->IsInvoking("Ping"));
    a->Invoke("Secret", 0.05f);
    Step(10);
    EXPECT_EQ(Calls(), Strings{"A.Secret"});
}

TEST_F(DelayedCallTest, CancellingALaterCallOfTheSameBatchStopsIt) {
    a->Invoke("Touch", 0);
    b->Invoke("Ping", 0);
    // A's Touch was queued first, so it runs while B's Ping, due in the same frame, is still
    // waiting its turn.
    a->onTouch = [this](Recorder&) { b->CancelInvoke("Ping"); };
    Step();
    EXPECT_EQ(Calls(), Strings{"A.Touched"});
}

TEST_F(DelayedCallTest, CallMadeWhileCallsRunWaitsForALaterFrame) {
    a->Invoke("Chain", 0);
    Step();
    EXPECT_EQ(Calls(), Strings{"A.Chain"});
    Step();
    EXPECT_EQ(Calls(), (Strings{"A.Chain", "A.Ping"}));
}

TEST_F(DelayedCallTest, CallsReachDisabledAndInactiveTargetsButNotDestroyedOnes) {
    a->Invoke("Ping", 0.05f);
    b->Invoke("Ping", 0.05f);
    a->SetEnabled(false);
    Find("B")->SetActive(false);
    Step(5);
    EXPECT_EQ(Calls(), (Strings{"A.Ping", "B.Ping"}));

    Trace().clear();
    Find("B")->SetActive(true);
    a->Invoke("Ping", 0.05f);
    b->Invoke("Ping", 0.05f);
    // Two ways for a target to go: A's whole object, and on B the component alone.
    Destroy(Find("A"));
    Destroy(static_cast<Component*>(b));
    Step(5);
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
