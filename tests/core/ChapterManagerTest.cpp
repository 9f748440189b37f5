/*
 * Runs a chapter manager's numbered steps, delayed advance, freeze, objectives and revivals on a
 * scene built from the player rig. Two small subclasses append their handler names to the shared
 * Trace() list, which shows what ran, how often and in what order. LoadChapter writes them into
 * the scene's JSON and has to be called before a test uses chapter. Handlers run on a later frame
 * than the call that asks for them, so the tests advance time before they read the trace.
 */
#include <gtest/gtest.h>

#include "core/ChapterManager.h"
#include "core/PointManager.h"
#include "core/ReviveManager.h"
#include "core/controls/CameraControl.h"
#include "core/controls/CameraInputHandle.h"
#include "core/controls/InputControl.h"
#include "core/player/DroneController.h"
#include "platform/animation/Animator.h"
#include "support/TestComponents.h"
#include "tests/core/player/RigPlayerScene.h"
#include "ui/Objective.h"
#include "ui/UIManager.h"

using namespace engine;
using namespace game;
using nlohmann::json;
using testing_support::Trace;

namespace {

// A chapter script with three steps, and a respawn class with two handlers, that note when they run.
class TestChapter : public ChapterManager {
public:
    // Handlers are called by name: SetStep(3) leads to Step3, while SetStep(9) finds no entry here
    // and leads to a warning. The chapter's own steps count, 3, comes from this list.
    static void Describe(TypeBuilder<TestChapter>& t) {
        Steps(t, {&TestChapter::Step1, &TestChapter::Step2, &TestChapter::Step3});
    }
    using ChapterManager::ControlsBack;
    using ChapterManager::Freeze;

private:
    void Step1() { Trace().push_back("Step1"); }
    void Step2() { Trace().push_back("Step2"); }
    void Step3() { Trace().push_back("Step3"); }
};

class TestRevive : public ReviveManager {
public:
    // There is no Revive1, so respawn index 1 has no handler; the revival test relies on that gap.
    static void Describe(TypeBuilder<TestRevive>& t) {
        t.Method("Revive0", &TestRevive::Revive0).Method("Revive2", &TestRevive::Revive2);
    }
    void Revive0() { Trace().push_back("Revive0"); }
    // Reads isDie as it runs, so the trace itself shows whether the player had already revived.
    void Revive2() { Trace().push_back(Player::ins->isDie ? "Revive2 while dead" : "Revive2"); }
};

class ChapterManagerTest : public player_test::RigPlayerScene {
protected:
    void SetUp() override {
        RigPlayerScene::SetUp();
        auto& r = Registry::Global();
        r.RegisterComponent<TestChapter, ChapterManager>("TestChapter");
        r.RegisterComponent<TestRevive, ReviveManager>("TestRevive");
        // The trace outlives a single test, and leftovers would break the exact comparisons.
        Trace().clear();
    }
    // Replaces the whole component list of Chapter with the two test types and points the game
    // manager at the new chapter. A repeated call loads a new scene but does not clear the trace.
    void LoadChapter(bool withInterface = true) {
        Load([&](json& scene) {
            json& chapter = player_test::Named(scene, "Chapter");
            chapter["components"] = {{{"type", "TestChapter"},
                                      {"pointManager", "Points#PointManager"},
                                      {"reviveManager", "Chapter#TestRevive"}},
                                     {{"type", "TestRevive"}, {"pointManager", "Points#PointManager"}}};
            player_test::RigOverride(scene, "Game#GameManager")["chapterManager"] = "Chapter#TestChapter";
        });
        chapter = FindComponent<TestChapter>("Chapter");
        ASSERT_NE(chapter, nullptr);
        // GetIns comes before the resets, so nothing it assigns can bring back a manager dropped
        // below. audioManager is dropped in both modes.
        chapter->GetIns();
        if (!withInterface) chapter->uiManager.Reset();
        chapter->audioManager.Reset();
    }
    TestChapter* chapter = nullptr;
};

// Two equal requests both count, so 3 and 3 give two Step3 entries on the next frame. Step 9 still
// becomes the current step although no method answers to it.
TEST_F(ChapterManagerTest, StepsRunByNameAfterTheCallerReturnsAndRepeatsBothRun) {
    ExpectFailure("Trying to Invoke method: TestChapter.Step9 couldn't be called");
    LoadChapter();
    chapter->SetStep(3);
    chapter->SetStep(3);
    EXPECT_TRUE(Trace().empty()) << "never inside SetStep";
    Step(1, kStepDt);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Step3", "Step3"}));
    chapter->SetStep(9);  // no such step: only the engine's warning
    Step(1, kStepDt);
    EXPECT_EQ(chapter->step, 9);
    EXPECT_TRUE(log.Contains("Step9"));
}

TEST_F(ChapterManagerTest, RegisteredStepsRunUnderTheirNumbersAndTheChapterDeclaresThem) {
    LoadChapter();
    EXPECT_EQ(chapter->steps, 3);
    for (int n = 1; n <= 3; ++n) {
        chapter->SetStep(n);
        Step(1, kStepDt);
    }
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Step1", "Step2", "Step3"}));
}

// CheckStep(2) waits two seconds and then moves to step + 1, here from 1 to 2. The player must be
// alive at both ends of the wait; a death undone in between changes nothing. The result is read
// after 1 + 1.2 = 2.2 s, just past the wait.
TEST_F(ChapterManagerTest, TheDelayedStepCheckLooksAtThePlayerBeforeAndAfterItsWait) {
    struct Case {
        const char* name;
        bool deadBefore;
        bool dieDuring;
        bool reviveDuring;
        int stepAfter;
    };
    const Case cases[] = {
        {"alive throughout", false, false, false, 2},
        {"dead before", true, false, false, 1},
        {"dies during the wait", false, true, false, 1},
        {"dies and is revived during the wait", false, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadChapter();
        // Set directly, so no Step1 handler is requested and each case starts from the same
        // number.
        chapter->step = 1;
        if (c.deadBefore) player->isDie = true;
        chapter->CheckStep(2);
        Seconds(1);
        if (c.dieDuring) player->isDie = true;
        if (c.reviveDuring) player->isDie = false;
        Seconds(1.2f);
        EXPECT_EQ(chapter->step, c.stepAfter);
    }
}

// Even without a delay the step stays 0 until a frame passes. That frame moves it to 1, and the
// Step1 handler is given one more before the trace is read.
TEST_F(ChapterManagerTest, ACheckOfZeroWaitsForTheNextRoutinePass) {
    LoadChapter();
    chapter->CheckStep(0);
    EXPECT_EQ(chapter->step, 0);
    Step(1, kStepDt);
    EXPECT_EQ(chapter->step, 1);
    Step(1, kStepDt);
    EXPECT_EQ(Trace(), std::vector<std::string>{"Step1"});
}

// Every chapter's cut-scenes start with a freeze while a finger may still hold the stick.
TEST_F(ChapterManagerTest, FreezeStopsAWalkOrFlightInProgressAndControlsBackGivesItBack) {
    for (const bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "flying the drone" : "walking");
        LoadChapter();
        if (flying) input->SetControl(game::ControlState::DroneControl);
        Transform& driven = flying ? drone->GetTransform() : BodyTransform();
        // A reference, so the checks below read the live flag after Freeze and after ControlsBack;
        // a copy would keep the value from before the freeze.
        const bool& driving = flying ? drone->canControl : body->canControl;
        UIManager& ui = *UIManager::ins;
        const Vector3 start = driven.Position();
        PushStick(1, 0);
        Seconds(0.2f);
        // Without real movement here, standing still after Freeze would prove nothing.
        ASSERT_GT(Vector3::Distance(driven.Position(), start), 0.1f);
        // The angle and the walk speed are made nonzero so that their reset to 0 can be seen.
        body->cameracontrol->verticalAngle = 20;
        BodyAnimator().SetFloat("Forward", 1);  // also a scripted walk's, left running under the drone

        chapter->Freeze();
        const Vector3 frozen = driven.Position();
        Seconds(0.5f);
        EXPECT_TRUE(Vector3::Approx(driven.Position(), frozen, 1e-3f)) << "the held stick moves nothing";
        EXPECT_FALSE(driving);
        EXPECT_FALSE(Cameras().cancontrol) << "no look either";
        EXPECT_EQ(BodyAnimator().GetFloat("Forward"), 0.0f);
        EXPECT_EQ(body->cameracontrol->verticalAngle, 0.0f);
        EXPECT_FALSE(ui.inputControl->GetObject().ActiveSelf());
        EXPECT_FALSE(ui.cameraInputHandle->Enabled());

        chapter->ControlsBack();
        EXPECT_TRUE(driving);
        EXPECT_TRUE(Cameras().cancontrol);
        EXPECT_TRUE(ui.inputControl->GetObject().ActiveSelf());
        EXPECT_TRUE(ui.cameraInputHandle->Enabled());
        PushStick(1, 0);
        Seconds(0.2f);
        EXPECT_GT(Vector3::Distance(driven.Position(), frozen), 0.1f) << "the stick moves it again";
    }
}

TEST_F(ChapterManagerTest, ObjectivesWaitOnScaledTimeAndHideAtOnceOrLater) {
    LoadChapter();
    Objective& objective = *UIManager::ins->objective;
    // At time scale 0 the 200 frames add nothing to the 2 s wait; back at scale 1, 2.1 s is enough
    // to pass it.
    Time::SetTimeScale(0);
    chapter->UpdateObjective("OC100", 2);
    Step(200, kStepDt);
    EXPECT_FALSE(objective.isDisplay) << "stopped time holds the wait";
    Time::SetTimeScale(1);
    Seconds(2.1f);
    EXPECT_TRUE(objective.isDisplay);
    EXPECT_EQ(objective.key, "OC100");

    // A newer objective does not cancel a pending hide: at 0.4 s the display is still on, at 0.8 s
    // the hide set for 0.5 s has taken it away.
    chapter->HideObjective(0.5f);
    chapter->UpdateObjective("OC101");  // shown in between: still hidden at 0.5 s
    Seconds(0.4f);
    EXPECT_TRUE(objective.isDisplay);
    Seconds(0.4f);
    EXPECT_FALSE(objective.isDisplay);
}

TEST_F(ChapterManagerTest, WithoutManagersHideAndSoundSayWhyAndDoNothing) {
    LoadChapter(false);
    chapter->HideObjective(0);
    chapter->PlaySound("click");
    // No message is expected from this call, but it too must get by without a missing reference
    // report.
    chapter->UpdateObjective("OC100");
    EXPECT_TRUE(log.Contains("HideObjective: no interface manager"));
    EXPECT_TRUE(log.Contains("PlaySound(\"click\"): no audio manager"));
    EXPECT_FALSE(log.Contains("missing reference"));
}

TEST_F(ChapterManagerTest, ARevivalRunsTheHandlerOfTheRespawnIndexAfterThePlayerRevives) {
    ExpectFailure("Trying to Invoke method: TestRevive.Revive1 couldn't be called");
    LoadChapter();
    player->IsDie();
    PointManager::ins->indexRespawnPoint = 2;
    // The call itself clears isDie, while the handler waits for the next frame, hence "Revive2" in
    // the trace and not "Revive2 while dead".
    chapter->reviveManager->RespawmManager();
    EXPECT_FALSE(player->isDie);
    EXPECT_TRUE(Trace().empty());
    Step(1, kStepDt);
    EXPECT_EQ(Trace(), std::vector<std::string>{"Revive2"});
    EXPECT_EQ(chapter->reviveManager->index, 2);
    PointManager::ins->indexRespawnPoint = 1;  // no handler: nothing runs, the body stays
    Vector3 before = player->playerController->GetTransform().Position();
    chapter->reviveManager->RespawmManager();
    Step(1, kStepDt);
    EXPECT_EQ(Trace().size(), 1u);
    EXPECT_TRUE(Vector3::Approx(player->playerController->GetTransform().Position(), before, 0.05f));
}

}  // namespace
