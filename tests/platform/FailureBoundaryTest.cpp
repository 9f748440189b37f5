/*
 * Checks that an exception thrown by game code is caught where the engine dispatched to it, logged
 * once with its place, and leaves the rest of the frame running. The main test crosses four faults
 * with four dispatch points: A's onTouch hook makes the fault, and the chosen place decides by
 * which route Touch is reached. Two more tests cover a static Ref after its scene is replaced, and
 * an object destroyed together with its component.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/EngineError.h"
#include "platform/Routine.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

// `recorder` is taken by value, so stamping the type on it leaves the caller's JSON as it was.
json Obj(const std::string& name, json recorder = json::object()) {
    recorder["type"] = "Recorder";
    return {{"name", name}, {"components", json::array({recorder})}};
}

// The faults game code makes, each with the message the boundary logs.
// NotStandard throws a value that is no std::exception, as game code may.
enum class Fault { UnsetRef, DestroyedRef, IndexOutOfRange, NotStandard };
// The dispatch points that must catch them.
enum class Where { Update, Routine, DelayedCall, EventHandler };

// The texts are compared with the log in full, so they must match the logged messages to the
// letter.
const char* FaultMessage(Fault f) {
    switch (f) {
        case Fault::UnsetRef:
            return "missing reference: the target is unset";
        case Fault::DestroyedRef:
            return "missing reference: the target is destroyed";
        // The scene gives A two numbers and the test reads index 5.
        case Fault::IndexOutOfRange:
            return "index 5 out of range (size 2)";
        case Fault::NotStandard:
            return "an exception that is not a standard one";
    }
    return "";
}

// The enum values index the arrays, so both lists must keep the order of their enums. UnsetRef (0)
// with Routine (1) gives "UnsetRefInRoutine".
std::string CaseName(Fault f, Where w) {
    static const char* faults[] = {"UnsetRef", "DestroyedRef", "IndexOutOfRange", "NotStandard"};
    static const char* places[] = {"InUpdate", "InRoutine", "InDelayedCall", "InEventHandler"};
    return std::string(faults[static_cast<int>(f)]) + places[static_cast<int>(w)];
}

Routine TouchNextFrame(Recorder& r) {
    // Suspends first, so that the fault arises in a resumed step and not inside StartRoutine.
    co_await NextFrame();
    r.Touch();
}

class FailureBoundaryTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterTestComponents();
        EngineFixture::SetUp();
        // B raises its event from its update; the event's handler is A's Touch.
        json raiser{{"done", {{{"target", "A#Recorder"}, {"method", "Touch"}}}}};
        ASSERT_TRUE(LoadScene(
            {{"objects", {Obj("A", {{"numbers", {1, 2}}}), Obj("B", raiser), Obj("C"), Obj("Gone")}}}));
        a = FindComponent<Recorder>("A");
        b = FindComponent<Recorder>("B");
        gone = Find("Gone");
        // The step below carries the destruction out. From then on `gone` refers to a destroyed
        // object, which is a different case from a Ref that was never set.
        Destroy(gone.Get());
        Step();
        Trace().clear();
    }

    Recorder* a = nullptr;
    Recorder* b = nullptr;
    Ref<Object> gone;
};

class FailureDispatchTest : public FailureBoundaryTest,
                            public ::testing::WithParamInterface<std::tuple<Fault, Where>> {};

TEST_P(FailureDispatchTest, LoggedWithPlaceAndTheGameGoesOn) {
    auto [fault, where] = GetParam();
    a->onTouch = [fault](Recorder& r) {
        if (fault == Fault::NotStandard) throw 7;
        if (fault == Fault::IndexOutOfRange)
            r.Note(std::to_string(At(r.numbers, 5)));
        else
            r.Note(r.target->Name());
    };
    // For the other faults A's target stays as the scene left it, unset, which is what UnsetRef
    // reads.
    if (fault == Fault::DestroyedRef) a->target = gone;
    std::string callback;
    switch (where) {
        case Where::Update:
            a->onUpdate = [](Recorder& r) {
                // Cleared before Touch because the throw skips whatever follows it; a hook left in
                // place would fail again in the next frame.
                r.onUpdate = nullptr;
                r.Touch();
            };
            callback = "OnUpdate";
            break;
        case Where::Routine:
            a->StartRoutine(TouchNextFrame(*a));
            callback = "routine";
            break;
        case Where::DelayedCall:
            a->Invoke("Touch", 0);
            callback = "Touch";
            break;
        case Where::EventHandler:
            b->onUpdate = [](Recorder& r) {
                r.onUpdate = nullptr;
                r.done.Raise();
                r.Note("raised");
            };
            // The log must name the handler on A, not B's update that raised the event.
            callback = "Touch";
            break;
    }
    Step();
    // An unset target in a delayed call gives "missing reference: the target is unset [in
    // A#Recorder Touch]".
    const std::string expected = std::string(FaultMessage(fault)) + " [in A#Recorder " + callback + "]";
    ExpectFailure(expected);
    EXPECT_EQ(log.Count(expected), 1) << log.Dump();
    for (const LogLine& line : log.Lines())
        if (line.text == expected) {
            EXPECT_TRUE(line.failure) << "marked as a caught failure, not an error line";
        }
    EXPECT_EQ(TraceIndex("A.Touched"), -1) << "the rest of the failed callback is abandoned";
    EXPECT_GE(TraceIndex("C.OnLateUpdate"), 0) << "other components still run in the same frame";
    if (where == Where::EventHandler) {
        // B writes this note after Raise returns, so its presence shows that the exception did not
        // come out of Raise.
        EXPECT_GE(TraceIndex("B.raised"), 0) << "the raiser goes on";
    }
    // Emptied so that the OnUpdate looked for below can only come from the next frame.
    Trace().clear();
    Step();
    EXPECT_GE(TraceIndex("A.OnUpdate"), 0) << "the next frame's updates still run";
}

INSTANTIATE_TEST_SUITE_P(
    FaultsAndPlaces, FailureDispatchTest,
    ::testing::Combine(::testing::Values(Fault::UnsetRef, Fault::DestroyedRef, Fault::IndexOutOfRange,
                                         Fault::NotStandard),
                       ::testing::Values(Where::Update, Where::Routine, Where::DelayedCall,
                                         Where::EventHandler)),
    [](const auto& info) { return CaseName(std::get<0>(info.param), std::get<1>(info.param)); });

// A scene-wide "ins" field, as game code keeps them.
class Director : public Behaviour {
public:
    // A static outlives the scene that set it. Being a Ref, it reads as absent once its target is
    // destroyed, where a raw pointer would dangle.
    static inline Ref<Director> ins;
    static void Describe(TypeBuilder<Director>&) {}
    void OnCreate() override { ins = this; }
    int level = 3;
};

TEST_F(FailureBoundaryTest, StaticInsReferenceReadsAbsentAfterItsSceneIsReplaced) {
    Registry::Global().RegisterComponent<Director, Behaviour>("FailureBoundaryDirector");
    ASSERT_TRUE(LoadScene(
        {{"objects", {{{"name", "Director"}, {"components", {{{"type", "FailureBoundaryDirector"}}}}}}}}));
    ASSERT_TRUE(Director::ins);
    EXPECT_EQ(Director::ins->level, 3);
    // The new scene has no Director, so no OnCreate sets `ins` again.
    ASSERT_TRUE(LoadScene({{"objects", {Obj("A")}}}, "Other"));
    EXPECT_FALSE(Director::ins);
    EXPECT_EQ(Director::ins.Get(), nullptr);
    // The arrow operator makes the check, so reading a member is enough to throw.
    EXPECT_THROW((void)Director::ins->level, MissingReferenceError);
    // Without this the static would carry its stale reference into later tests.
    Director::ins.Reset();
}

TEST_F(FailureBoundaryTest, DestroyingAnObjectAndItsComponentInOneFrame) {
    a->onUpdate = [](Recorder& r) {
        r.onUpdate = nullptr;
        // Destruction is deferred, so `r` can still be used for the second request.
        Destroy(&r.GetObject());
        Destroy(&r);
    };
    Ref<Recorder> ref = a;
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Find("A"), nullptr);
    // Two requests cover this component, one through its object and one of its own, yet OnDestroy
    // must run once.
    EXPECT_EQ(TraceWith("A.OnDestroy").size(), 1u);
    // One more frame shows that no leftover request touches the component that is gone.
    Step();
}

}  // namespace
