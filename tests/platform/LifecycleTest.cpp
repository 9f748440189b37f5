/*
 * Runs an engine through scene loads and frames and checks which callbacks its components receive,
 * and in what order. Scenes are built as JSON by Obj, Step advances the frames, and components add
 * entries such as "A.OnUpdate" to the list behind Trace(). That list keeps growing until it is
 * cleared, so SetUp empties it and many tests empty it again just before the part they measure.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        // Clearing the trace comes last, so that nothing recorded during set-up counts towards a
        // test.
        RegisterTestComponents();
        EngineFixture::SetUp();
        Trace().clear();
    }

    // json::array keeps the single component inside a list: Obj("A") gives {"name": "A", "active":
    // true, "components": [{"type": "Recorder"}]}.
    static json Obj(const std::string& name, const std::string& type = "Recorder", bool active = true) {
        return {{"name", name}, {"active", active}, {"components", json::array({{{"type", type}}})}};
    }

    // The trace entries that mention `callback`, in order.
    static std::vector<std::string> Only(const std::string& callback) {
        std::vector<std::string> out;
        // The leading dot ties the match to the start of the callback name, so "OnUpdate" does not
        // pick up "A.OnFixedUpdate".
        for (auto& t : Trace())
            if (t.find("." + callback) != std::string::npos) out.push_back(t);
        return out;
    }
    // An absent entry gives -1, which compares less than any real position; a test that needs the
    // entry to exist has to check that as well.
    static int IndexOf(const std::string& entry) {
        auto& t = Trace();
        auto it = std::find(t.begin(), t.end(), entry);
        return it == t.end() ? -1 : static_cast<int>(it - t.begin());
    }
};

TEST_F(LifecycleTest, SceneLoadCreatesAllBeforeEnablingAnyAndStartsBeforeFirstUpdate) {
    ASSERT_TRUE(LoadScene({{"objects", {Obj("A"), Obj("B")}}}));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"A.OnCreate", "B.OnCreate", "A.OnEnable", "B.OnEnable"}))
        << "OnStart must not run inside the load or inside OnEnable";
    Step();
    // The last object's start comes before the first object's update, so no update runs until both
    // have started.
    EXPECT_LT(IndexOf("B.OnStart"), IndexOf("A.OnUpdate"));
    EXPECT_EQ(Only("OnStart").size(), 2u);
    Step();
    EXPECT_EQ(Only("OnStart").size(), 2u) << "OnStart runs once";
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrderWithinEachPhase) {
    // B is created second, but the -10 given to its type moves it ahead of A in each phase.
    settings.executionOrder["EarlyRecorder"] = -10;
    Restart();
    ASSERT_TRUE(LoadScene({{"objects", {Obj("A"), Obj("B", "EarlyRecorder")}}}));
    Step();
    EXPECT_EQ(Only("OnCreate"), (std::vector<std::string>{"B.OnCreate", "A.OnCreate"}));
    EXPECT_EQ(Only("OnStart"), (std::vector<std::string>{"B.OnStart", "A.OnStart"}));
    EXPECT_EQ(Only("OnUpdate"), (std::vector<std::string>{"B.OnUpdate", "A.OnUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    ASSERT_TRUE(LoadScene({{"objects", {Obj("Hidden", "Recorder", false)}}}));
    Step();
    EXPECT_TRUE(Trace().empty());
    Find("Hidden")->SetActive(true);
    // Creation and enabling happen inside SetActive itself, while OnStart still waits for the next
    // frame.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Hidden.OnCreate", "Hidden.OnEnable"}));
    Step();
    EXPECT_EQ(Trace()[2], "Hidden.OnStart");
}

TEST_F(LifecycleTest, DisableAndDeactivateStopCallbacksAndReenableSkipsStart) {
    ASSERT_TRUE(LoadScene({{"objects", {Obj("A")}}}));
    Step();
    auto* a = FindComponent<Recorder>("A");
    a->SetEnabled(false);
    Trace().clear();
    Step();
    EXPECT_TRUE(Only("OnUpdate").empty());
    a->SetEnabled(true);
    Find("A")->SetActive(false);
    Find("A")->SetActive(true);
    Step();
    // The first three entries come from the calls above, the rest from the frame. There is no
    // OnStart, because it ran in the first Step.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"A.OnEnable", "A.OnDisable", "A.OnEnable", "A.OnFixedUpdate",
                                                 "A.OnUpdate", "A.OnLateUpdate"}));
}

TEST_F(LifecycleTest, SwitchingOffOnAndOffWithinAFrameLeavesNoUpdateBehind) {
    ASSERT_TRUE(LoadScene({{"objects", {Obj("A"), Obj("B"), Obj("C")}}}));
    Step();
    auto* a = FindComponent<Recorder>("A");
    auto* b = FindComponent<Recorder>("B");
    // A ends switched off and B ends switched on, with no frame in between to see the steps on the
    // way.
    a->SetEnabled(false);
    a->SetEnabled(true);
    a->SetEnabled(false);
    b->SetEnabled(false);
    b->SetEnabled(true);
    Trace().clear();
    Step();
    EXPECT_EQ(Only("OnUpdate"), (std::vector<std::string>{"B.OnUpdate", "C.OnUpdate"}));
    a->SetEnabled(true);
    Trace().clear();
    Step();
    EXPECT_EQ(Only("OnUpdate"), (std::vector<std::string>{"A.OnUpdate", "B.OnUpdate", "C.OnUpdate"}))
        << "once each, in creation order";
}

TEST_F(LifecycleTest, PhysicsStepsStopAtTimeScaleZeroWhileUpdatesGoOnWithZeroDelta) {
    ASSERT_TRUE(LoadScene({{"objects", {Obj("A")}}}));
    Step();
    // Starting at -1 makes the later check for 0 prove that the callback ran and read the delta.
    float delta = -1;
    FindComponent<Recorder>("A")->onUpdate = [&](Recorder&) { delta = Time::DeltaTime(); };
    Time::SetTimeScale(0);
    Trace().clear();
    Step(5);
    EXPECT_TRUE(Only("OnFixedUpdate").empty());
    EXPECT_EQ(Only("OnUpdate").size(), 5u);
    EXPECT_EQ(delta, 0.0f);
    Time::SetTimeScale(1);
    // Each frame is as long as one 0.02 s physics step, so three frames give three steps.
    Step(3, 0.02f);
    EXPECT_EQ(Only("OnFixedUpdate").size(), 3u);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    ASSERT_TRUE(LoadScene({{"objects", {Obj("A")}}}));
    Trace().clear();
    Step(60);  // one second at 60 fps: fifty 0.02 s steps
    EXPECT_EQ(Only("OnFixedUpdate").size(), 50u);
    // At half speed the 60 frames cover 0.5 s of scaled time, and 0.5 / 0.02 = 25.
    Time::SetTimeScale(0.5f);
    Trace().clear();
    Step(60);
    EXPECT_EQ(Only("OnFixedUpdate").size(), 25u);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    ASSERT_TRUE(LoadScene({{"objects", {Obj("A"), Obj("B")}}}));
    Step();
    Ref<Object> b = Find("B");
    bool seenDuringFrame = false;
    FindComponent<Recorder>("A")->onUpdate = [&](Recorder&) {
        // The reference turns false once B is gone, so later frames do not ask for B's destruction
        // again.
        if (b) {
            Destroy(b.Get());
            seenDuringFrame = static_cast<bool>(b);
        }
    };
    Trace().clear();
    Step();
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(b);
    EXPECT_EQ(Find("B"), nullptr);
    EXPECT_LT(IndexOf("B.OnDisable"), IndexOf("B.OnDestroy"));
    // B still gets the rest of its frame. This check also fails if B.OnDisable is missing, as no
    // position is below -1.
    EXPECT_LT(IndexOf("B.OnLateUpdate"), IndexOf("B.OnDisable"));
}

TEST_F(LifecycleTest, BehaviourWithoutPerFrameCallbacksJoinsNoList) {
    ASSERT_TRUE(LoadScene({{"objects", {Obj("Q", "Quiet"), Obj("R")}}}));
    Step();
    EXPECT_EQ(Engine().LiveBehaviourCount(0), 1u);
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneLoadAndOthersAreDestroyed) {
    ASSERT_TRUE(LoadScene({{"objects", {Obj("Keep"), Obj("Drop")}}}));
    content->AddFile("scenes/Other.json", json{{"objects", {Obj("New")}}});
    Step();
    Ref<Object> keep = Find("Keep");
    Ref<Object> drop = Find("Drop");
    KeepAcrossScenes(*keep);
    // The load is only checked after the next Step, by which time Drop is gone and New exists.
    SceneManager::LoadScene("Other");
    Step();
    EXPECT_TRUE(keep);
    EXPECT_FALSE(drop);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    EXPECT_NE(Find("New"), nullptr);
    Trace().clear();
    Step();
    EXPECT_EQ(Only("OnUpdate"), (std::vector<std::string>{"Keep.OnUpdate", "New.OnUpdate"}));
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveBehaviours) {
    ASSERT_TRUE(LoadScene({{"objects", {Obj("A"), Obj("Off", "Recorder", false)}}}));
    Trace().clear();
    Application::NotifyPause(true);
    // No frame has run, so the notice reaches A even before its OnStart; the inactive object
    // records nothing.
    EXPECT_EQ(Trace(), std::vector<std::string>{"A.Pause(true)"});
}

}  // namespace
