/*
 * Checks what raising a SceneEvent does with its two kinds of receiver: bindings from scene data,
 * which name a target, a method and perhaps an argument, and listeners added in code.
 * LoadWithBindings puts the bindings into A's `done` event and returns that event, to which a test
 * may add listeners before it calls Raise. Handlers write to one trace, so its order shows the
 * order of the calls. The later tests change the listeners during a raise, let handlers throw, and
 * destroy targets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SceneEvent.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"
#include "support/TestData.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

using Strings = std::vector<std::string>;

class SceneEventTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterTestComponents();
        EngineFixture::SetUp();
    }

    // Loads A, whose `done` event holds `bindings`, next to B, C (active) and Hidden (inactive).
    SceneEvent& LoadWithBindings(const std::string& bindings) {
        json scene = TestJson("scene-events/scenes/Bindings.json");
        // Relies on the layout of the scene file: the first component of the first object has to
        // be A's Recorder.
        scene["objects"][0]["components"][0]["done"] = json::parse(bindings);
        // An ASSERT macro returns without a value, which a function returning a reference cannot
        // do, so this is an EXPECT.
        EXPECT_TRUE(LoadScene(scene)) << log.Dump();
        Trace().clear();
        return FindComponent<Recorder>("A")->done;
    }

    // What the handlers did, without the lifecycle callbacks they caused.
    static Strings Calls() {
        Strings out;
        for (auto& t : Trace())
            if (t.find(".On") == std::string::npos) out.push_back(t);
        return out;
    }
};

TEST_F(SceneEventTest, BindingsRunInOrderThenListeners) {
    SceneEvent& done = LoadWithBindings(R"([
        {"target": "B#Recorder", "method": "Ping"},
        {"target": "C", "method": "SetActive", "arg": false},
        {"target": "B#Recorder", "method": "SetCount", "arg": 3},
        {"target": "C#Recorder", "method": "Say", "arg": "hi"},
        {"target": "A#Recorder", "method": "SetFlag", "arg": true}])");
    done.AddListener([] { Trace().push_back("listener 1"); });
    done.AddListener([] { Trace().push_back("listener 2"); });
    done.Raise();
    // C has been switched off by the second binding when Say is called, and the call still reaches
    // it.
    EXPECT_EQ(Calls(), (Strings{"B.Ping", "B.SetCount(3)", "C.Say(hi)", "A.SetFlag(true)", "listener 1",
                                "listener 2"}));
    EXPECT_FALSE(Find("C")->ActiveSelf());
    // SetActive leaves no entry of its own and Calls() filters OnDisable out, so its turn is read
    // from the full trace.
    EXPECT_LT(TraceIndex("C.OnDisable"), TraceIndex("B.SetCount(3)")) << "SetActive ran in its turn";
}

TEST_F(SceneEventTest, ABindingCallsTheOverloadThatFitsItsArgument) {
    SceneEvent& done = LoadWithBindings(R"([
        {"target": "B#Recorder", "method": "Mark", "arg": false},
        {"target": "B#Recorder", "method": "Mark"},
        {"target": "B#Recorder", "method": "Mark", "arg": true}])");
    // The call without an argument stands between the two with one, so a choice of overload kept
    // from the previous binding would show.
    done.Raise();
    EXPECT_EQ(Calls(), (Strings{"B.Mark(false)", "B.Mark()", "B.Mark(true)"})) << log.Dump();
    Trace().clear();
    EXPECT_TRUE(CallMethod(*FindComponent<Recorder>("C"), "Mark", Arg(true)));
    EXPECT_TRUE(CallMethod(*FindComponent<Recorder>("C"), "Mark"));
    EXPECT_EQ(Calls(), (Strings{"C.Mark(true)", "C.Mark()"}));
}

TEST_F(SceneEventTest, BindingsReachInactiveObjectsAndCanActivateThem) {
    SceneEvent& done = LoadWithBindings(R"([
        {"target": "Hidden#Recorder", "method": "Ping"},
        {"target": "Hidden#Recorder", "method": "Secret"},
        {"target": "Hidden", "method": "SetActive", "arg": true}])");
    done.Raise();
    EXPECT_EQ(Calls(), (Strings{"Hidden.Ping", "Hidden.Secret"}));
    EXPECT_TRUE(Find("Hidden")->ActiveInHierarchy());
    // The trace was cleared after loading, so this entry comes from the raise: OnCreate was held
    // back until the first activation, after Ping and Secret had already been called.
    EXPECT_GE(TraceIndex("Hidden.OnCreate"), 0);
}

TEST_F(SceneEventTest, ListenersRemovedInsideAHandlerStopAtOnceAndAddedOnesWaitForTheNextRaise) {
    SceneEvent& done = LoadWithBindings("[]");
    int second = 0;
    // Both ids are captured by reference, because they get their values after this lambda is built
    // and are read only during the raise.
    int first = done.AddListener([&] {
        Trace().push_back("first");
        // The handler goes on using its captures after removing itself, so the event must keep it
        // alive until it returns.
        done.RemoveListener(first);
        done.RemoveListener(second);
        done.AddListener([] { Trace().push_back("added"); });
    });
    second = done.AddListener([] { Trace().push_back("second"); });
    done.Raise();
    EXPECT_EQ(Calls(), Strings{"first"});
    Trace().clear();
    done.Raise();
    // The first handler ran once, so one "added" listener exists; it sat out the raise during
    // which it was added.
    EXPECT_EQ(Calls(), Strings{"added"});
}

TEST_F(SceneEventTest, AFailingHandlerDoesNotStopTheOthers) {
    ExpectFailure("missing reference: the target is destroyed [in scene event listener]");
    ExpectFailure("missing reference: the target is unset [in B#Recorder Fail]");
    SceneEvent& done = LoadWithBindings(R"([
        {"target": "B#Recorder", "method": "Fail"},
        {"target": "C#Recorder", "method": "Ping"}])");
    // A listener has no target or method to name, so its failure is logged under a general label,
    // while that of a binding names B#Recorder and Fail.
    done.AddListener([] { throw MissingReferenceError("missing reference: the target is destroyed"); });
    done.AddListener([] { Trace().push_back("last listener"); });
    done.Raise();
    EXPECT_EQ(Calls(), (Strings{"C.Ping", "last listener"}));
    EXPECT_TRUE(log.Contains("missing reference: the target is unset [in B#Recorder Fail]", LogLevel::Error))
        << log.Dump();
    EXPECT_TRUE(
        log.Contains("missing reference: the target is destroyed [in scene event listener]", LogLevel::Error))
        << log.Dump();
}

TEST_F(SceneEventTest, BindingToADestroyedTargetIsSkippedWithAnError) {
    ExpectFailure("scene event target of Ping is missing");
    SceneEvent& done = LoadWithBindings(R"([
        {"target": "B#Recorder", "method": "Ping"},
        {"target": "C#Recorder", "method": "Ping"}])");
    Destroy(Find("B"));
    // Carries out the deferred destroy, so that the raise finds the target gone.
    Step();
    done.Raise();
    EXPECT_EQ(Calls(), Strings{"C.Ping"});
    EXPECT_TRUE(log.Contains("scene event target of Ping is missing", LogLevel::Error)) << log.Dump();
}

// The engine's destruction is what drops an owner-bound listener: the owner still counts until
// the deferred destroy at the end of the frame, as every Ref does.
TEST_F(SceneEventTest, AListenerBoundToADestroyedComponentIsDropped) {
    SceneEvent& done = LoadWithBindings("[]");
    Recorder& b = *FindComponent<Recorder>("B");
    // Passing `b` as the owner ties the listener to that component, which is why the lambda can
    // hold a plain reference: it is not called once B has been destroyed.
    done.AddListener(b, [&b] { Trace().push_back("B heard, " + b.GetObject().Name()); });
    done.AddListener([] { Trace().push_back("plain"); });
    Destroy(Find("B"));
    // Raised between the request to destroy B and the frame that carries it out, so B still hears
    // it.
    done.Raise();
    EXPECT_EQ(Calls(), (Strings{"B heard, B", "plain"}));
    Trace().clear();
    Step();
    done.Raise();
    EXPECT_EQ(Calls(), Strings{"plain"});
    // The listener has been taken off the list, not merely passed over.
    EXPECT_EQ(done.ListenerCount(), 1u);
}

}  // namespace
