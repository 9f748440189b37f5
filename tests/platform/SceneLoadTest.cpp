/*
 * Checks when one scene takes the place of another and what survives the switch. Each test starts
 * in a scene called "Test" with A and B, one frame old, and can load "Other" from the content.
 * Loads are requested directly or from inside a component's callback, then frames are stepped and
 * the trace shows the order of the old scene's last callbacks, its teardown and the new scene's
 * creation. Background loads are followed through their operation object, which reports progress
 * and completion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

using Strings = std::vector<std::string>;

// Gives an object with one Recorder, so its lifecycle shows up in the trace under the object's
// name.
json Obj(const std::string& name, json children = json::array()) {
    return {{"name", name},
            {"components", json::array({{{"type", "Recorder"}}})},
            {"children", std::move(children)}};
}

// Starts a background load as soon as it is enabled, as a loading screen does.
class LoadOnEnable : public Behaviour {
public:
    static void Describe(TypeBuilder<LoadOnEnable>& t) { t.Field("scene", &LoadOnEnable::scene); }
    // Runs while the component's own scene is being activated; the operation is kept so that a
    // test can follow it.
    void OnEnable() override { op = SceneManager::LoadSceneAsync(scene); }
    std::string scene;
    std::shared_ptr<AsyncLoad> op;
};

class SceneLoadTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterTestComponents();
        // SetUp runs for each test while the registry is global, so repeating this registration in
        // one process has to be accepted.
        Registry::Global().RegisterComponent<LoadOnEnable, Behaviour>("SceneLoadTestLoadOnEnable");
        EngineFixture::SetUp();
        content->AddFile("scenes/Other.json", json{{"objects", {Obj("New")}}});
        // A fatal failure here keeps googletest from running the test body, which relies on A and
        // B.
        ASSERT_TRUE(LoadScene({{"objects", {Obj("A"), Obj("B")}}}));
        // One frame takes A and B past their first-frame callbacks, and the clear below leaves the
        // tests a trace of a running scene.
        Step();
        Trace().clear();
    }
};

TEST_F(SceneLoadTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
    std::string sceneSeenByB;
    FindComponent<Recorder>("A")->onUpdate = [](Recorder& r) {
        SceneManager::LoadScene("Other");
        r.Note("goes on");
    };
    FindComponent<Recorder>("B")->onUpdate = [&](Recorder&) {
        // B updates after A has asked for the load, so it would see the new name if the switch
        // happened at once.
        sceneSeenByB = SceneManager::ActiveSceneName();
    };
    Step();
    EXPECT_GE(TraceIndex("A.goes on"), 0) << "the caller's code runs on";
    EXPECT_EQ(sceneSeenByB, "Test") << "the old scene's objects still update in that frame";
    // Together these two checks fix the order: the old scene finishes its frame, then it is torn
    // down, then the new objects are created.
    EXPECT_LT(TraceIndex("B.OnLateUpdate"), TraceIndex("A.OnDestroy"));
    EXPECT_LT(TraceIndex("A.OnDestroy"), TraceIndex("New.OnCreate"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    Trace().clear();
    Step();
    // New.OnCreate belongs to the frame of the switch and was cleared; the first full frame begins
    // with OnStart.
    EXPECT_EQ(TraceWith("New.On"),
              (Strings{"New.OnStart", "New.OnFixedUpdate", "New.OnUpdate", "New.OnLateUpdate"}));
}

// Loading at once from inside a frame would free the caller while it still runs.
TEST_F(SceneLoadTest, LoadNowInsideAFrameWaitsForTheEndOfTheFrame) {
    bool accepted = false;
    FindComponent<Recorder>("A")->onUpdate = [&](Recorder& r) {
        r.onUpdate = nullptr;
        // True means that the request was taken, not that the scene is loaded already.
        accepted = Engine().Scenes().LoadNow("Other");
        r.Note("goes on");
    };
    Step();
    EXPECT_TRUE(accepted);
    EXPECT_LT(TraceIndex("A.goes on"), TraceIndex("A.OnDestroy")) << "the caller outlives its own call";
    EXPECT_LT(TraceIndex("B.OnLateUpdate"), TraceIndex("A.OnDestroy"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    EXPECT_EQ(log.Count("SceneManager::LoadNow('Other') was called inside a frame: the scene loads at the end of "
                        "the frame"),
              1)
        << log.Dump();
}

TEST_F(SceneLoadTest, AsyncLoadWithActivationHeldWaitsAtNinetyPercent) {
    // Progress rises by 0.3 a frame, so three frames reach 0.9, where the load stays until
    // activation is allowed.
    auto op = SceneManager::LoadSceneAsync("Other");
    op->SetAllowActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 3; ++i) {
        Step();
        progress.push_back(op->Progress());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    Step(20);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");
    EXPECT_EQ(TraceIndex("New.OnCreate"), -1);

    op->SetAllowActivation(true);
    // Allowing activation twice before the switch, and once more after it, must not load the scene
    // again; the count of New.OnCreate at the end checks this.
    op->SetAllowActivation(true);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    op->SetAllowActivation(true);
    Step(10);
    EXPECT_EQ(TraceWith("New.OnCreate").size(), 1u) << "loaded once";
}

TEST_F(SceneLoadTest, UnknownSceneLogsAnErrorAndLoadsNothing) {
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        log.Clear();
        std::shared_ptr<AsyncLoad> op;
        if (async)
            op = SceneManager::LoadSceneAsync("Nope");
        else
            SceneManager::LoadScene("Nope");
        // A good load is ready to activate after three frames, so ten leave ample time for a wrong
        // switch to show.
        Step(10);
        EXPECT_EQ(
            log.Count("Scene 'Nope' couldn't be loaded because it has not been added to the build settings"),
            1)
            << log.Dump();
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");
        EXPECT_NE(Find("A"), nullptr);
        // The synchronous pass has no operation to look at.
        if (op) {
            EXPECT_FALSE(op->IsDone()) << "the operation never completes";
            EXPECT_LT(op->Progress(), 0.9f);
        }
    }
}

// The text is taken by value because the coroutine outlives the call that started it; a reference
// to the caller's temporary would dangle after the first wait. The loop has no end of its own.
Routine Every(Recorder& r, float seconds, std::string what) {
    for (;;) {
        co_await WaitForSeconds{seconds};
        r.Note(what);
    }
}

TEST_F(SceneLoadTest, KeptObjectsSurviveAndTheLoadReplacesEverythingElse) {
    ASSERT_TRUE(LoadScene({{"objects", {Obj("Keep", {Obj("Child")}), Obj("Drop")}}}));
    Object& runtime = Engine().CreateObject("Runtime");
    runtime.AddComponent<Recorder>();
    // Refs rather than pointers, as two of these objects are gone after the switch and must then
    // read as false.
    Ref<Object> keep = Find("Keep"), child = Find("Keep/Child"), drop = Find("Drop"), made = &runtime;
    KeepAcrossScenes(*keep);
    auto* kept = keep->GetComponent<Recorder>().Get();
    // Three things are carried over the switch: a reference into the old scene, a running routine
    // and a delayed call.
    kept->target = drop;
    kept->StartRoutine(Every(*kept, 0.05f, "tick"));
    kept->Invoke("Ping", 0.2f);
    Trace().clear();

    SceneManager::LoadScene("Other");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    EXPECT_TRUE(keep);
    EXPECT_TRUE(child);
    EXPECT_FALSE(drop);
    EXPECT_FALSE(made);
    EXPECT_FALSE(kept->target) << "a kept object's reference into the old scene reads absent";
    // A kept object isn't switched off and on again on its way into the new scene.
    EXPECT_EQ(TraceIndex("Keep.OnDisable"), -1);
    EXPECT_GE(TraceIndex("Runtime.OnDestroy"), 0);
    Trace().clear();
    // At sixty frames a second, 20 frames are a third of a second: enough for the 0.2 s call and
    // several 0.05 s ticks.
    Step(20);
    EXPECT_FALSE(TraceWith("Keep.tick").empty()) << "the kept object's routines go on";
    EXPECT_EQ(TraceWith("Keep.Ping").size(), 1u) << "and its delayed calls";
    EXPECT_FALSE(TraceWith("Child.OnUpdate").empty());
}

TEST_F(SceneLoadTest, DestroyRequestsMadeWhileTheOldSceneIsTornDown) {
    ASSERT_TRUE(LoadScene(
        {{"objects",
          {Obj("Keep"), {{"name", "A"}, {"components", {{{"type", "Recorder"}}, {{"type", "Quiet"}}}}}}}}));
    Ref<Object> keep = Find("Keep");
    KeepAcrossScenes(*keep);
    FindComponent<Recorder>("A")->onDestroy = [keep](Recorder& r) {
        // One request hits a component of an object already being torn down, the next an object
        // that was meant to survive.
        Destroy(r.GetComponent<Quiet>().Get());
        Destroy(keep.Get());
    };
    SceneManager::LoadScene("Other");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    Step();
    EXPECT_FALSE(keep) << "a kept object destroyed during the switch is still destroyed";
}

TEST_F(SceneLoadTest, SceneThatStartsABackgroundLoadWhileItIsActivated) {
    // Takes the place of the Other.json from SetUp, so that activating the scene starts a load
    // back to "Test".
    content->AddFile(
        "scenes/Other.json",
        json{{"objects",
              {{{"name", "Loader"},
                {"components", {{{"type", "SceneLoadTestLoadOnEnable"}, {"scene", "Test"}}}}}}}});
    auto first = SceneManager::LoadSceneAsync("Other");
    Step(5);
    ASSERT_TRUE(first->IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    auto* loader = FindComponent<LoadOnEnable>("Loader");
    ASSERT_NE(loader, nullptr);
    // Shares ownership of the operation, because the loader that holds it is destroyed when "Test"
    // replaces its scene.
    std::shared_ptr<AsyncLoad> second = loader->op;
    ASSERT_TRUE(second);
    Step(5);
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");
}

}  // namespace
