/*
 * Plays chapter 2 from its opening to the complete screen by setting steps as scene events would,
 * and checks banner lines, objectives, offers, sounds and the player's body against simulated
 * time. The long walkthrough is one session whose blocks build on each other, with Quiet between
 * them so that a leftover line does not delay the next one. Many checks come in pairs, one just
 * before a moment and one just after, which pins the delay between them. The shorter tests cover
 * the opening, single handlers, repeated lines and a repeated cut-scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "characters/NpcGiveItem.h"
#include "common/Constant.h"
#include "core/controls/InputControl.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/math/Quaternion.h"
#include "support/AudioRig.h"
#include "tests/chapters/chapter2/Chapter2Scene.h"
#include "ui/PopUpChapter.h"
#include "world/hazards/Laser.h"
#include "world/hazards/LaserRotation.h"
#include "world/mechanisms/Elevator.h"
#include "world/mechanisms/PlatformRotation.h"

using namespace chapter2_test;
using engine::Vector3;

namespace {

class Chapter2Test : public Chapter2Scene {
protected:
    // The base SetUp has to run first because it opens the preferences these two lines write to.
    // Sound and music are switched on for the tests that count sound starts.
    void SetUp() override {
        Chapter2Scene::SetUp();
        engine::Prefs::SetInt(game::Constant::isSound, 1);
        engine::Prefs::SetInt(game::Constant::isMusic, 1);
    }
    // True only when the rotating platform and the beam itself are both active.
    bool LaserOn() {
        game::LaserRotation& laser = *objects->laserRotation;
        return laser.platformRotation->isActive && laser.laser->isActive;
    }
    bool AlarmOn() { return Find("LaserRoom/Alarm")->GetComponent<engine::Animator>()->Enabled(); }
    // The lines the banner shows over the next `seconds`, in order, the one up now first.
    std::vector<std::string> Lines(float seconds) {
        std::vector<std::string> shown;
        for (float t = 0; t < seconds; t += kFrame) {
            const std::string now = Line();
            if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
            Step(1, kFrame);
        }
        return shown;
    }
    using Keys = std::vector<std::string>;
    // Until the banner is free, so that the next step's first line shows at once.
    void Quiet() {
        // The limit of 1000 frames is 20 s at 0.02 s a frame, so a banner that never clears cannot
        // hang the test.
        for (int i = 0; i < 1000 && !Line().empty(); ++i) Step(1, kFrame);
        Run(0.3f);
    }
};

TEST_F(Chapter2Test, TheOpeningWakesThePlayerAndHandsOverAtNineSeconds) {
    // A value other than 10 is stored beforehand, so the check after the start shows that it was
    // overwritten and not merely set when absent.
    engine::Prefs::SetInt("Chapter2", 3);
    StartChapter();
    EXPECT_EQ(engine::Prefs::GetInt("Chapter2"), 10) << "stored at every start";
    EXPECT_EQ(chapter->step, 0);
    EXPECT_FALSE(ControlsShown());
    EXPECT_TRUE(player->playerController->canControl) << "the body is not frozen";
    EXPECT_TRUE(chapter->popUpChapter->Enabled());
    EXPECT_EQ(game::UIManager::ins->conversation->tableReference.Name(), "CC");
    EXPECT_EQ(StateOf("Body"), "WakeUp");
    // Offer joins the sprite index, title, callback text and callback name with slashes, so this
    // reads as sprite 0, title H8, text CB0 and callback Callback0.
    EXPECT_EQ(Offer(), "0/H8/CB0/Callback0");
    EXPECT_EQ(Line(), "");
    Run(1.1f);
    EXPECT_EQ(Line(), "CC200");
    EXPECT_TRUE(Shown("Rig/Canvas/Black"));

    // With the first frame and the 1.1 s above, this stops 0.08 s short of the delay. The 0.2 s
    // run further down then crosses it.
    Run(game::Chapter2::kStartUpDelay - 1.2f);
    EXPECT_EQ(chapter->step, 0);
    EXPECT_FALSE(Shown("Rig/Canvas/Controls/PlayerPanel/Drone"));
    Run(0.2f);
    EXPECT_EQ(chapter->step, 1);
    EXPECT_TRUE(ControlsShown());
    EXPECT_FALSE(Shown("Rig/Canvas/Black"));
    EXPECT_TRUE(Shown("Rig/Canvas/Controls/PlayerPanel/Drone"));
    EXPECT_TRUE(Shown("Rig/Canvas/Controls/PlayerPanel/Teleport"));
    EXPECT_TRUE(log.Contains("chapter: step 1"));
}

TEST_F(Chapter2Test, WalkthroughStepByStep) {
    StartChapter();
    // The offers come every 30 s and stop time; this walk declines them all.
    chapter->popUpChapter->CanDisplayPopUp(false);
    // Stops on the frame where step 1 begins, so the times in the next block count from the start
    // of that step.
    ToStepOne();
    {
        SCOPED_TRACE("step 1: the key card");
        EXPECT_FALSE(Shown("Surgeon/Hand/KeyCard"));
        EXPECT_EQ(Lines(7.8f), (Keys{"CC201", "CC202", "CC203"}));
        EXPECT_FALSE(Shown("Surgeon/Hand/KeyCard"));
        Run(0.2f);  // 8 s into the step
        EXPECT_TRUE(Shown("Surgeon/Hand/KeyCard"));
        EXPECT_EQ(StateOf("Surgeon"), "Give");
        EXPECT_EQ(Lines(2.2f), (Keys{"CC203", "CC204"})) << "the card's line waits for the one before";
        EXPECT_EQ(Objective(), "OC200");
        EXPECT_TRUE(Shown("WardTable/Place/KeyCard")) << "put down on the table";
        // The hand-over must be finished by now, with no tween still moving the card.
        EXPECT_FALSE(objects->surgeonGiveItem->tween.IsActive());
        Run(1);
    }
    {
        SCOPED_TRACE("step 2");
        Quiet();
        RunStep(2);
        // Together with the frame in RunStep this ends at 7.92 s with the old objective still up;
        // 0.2 s more passes 8 s and the new one shows.
        EXPECT_EQ(Lines(7.9f), (Keys{"CC209", "CC210", "CC211"}));
        EXPECT_EQ(Objective(), "OC200");
        Run(0.2f);
        EXPECT_EQ(Objective(), "OC201");
        Run(2);
    }
    {
        SCOPED_TRACE("step 3: the turn to the window");
        // Gives the camera a pitch and yaw of its own, so that the identity rotation checked at
        // the end proves the turn has reset it.
        Camera().SetLocalRotation(engine::Quaternion::Euler(20, 30, 0));
        Quiet();
        RunStep(3);
        EXPECT_FALSE(player->playerController->canControl);
        EXPECT_TRUE(ControlsShown()) << "the on-screen controls stay";
        // The body is still frozen at 0.92 s and free at 1.07 s, which places the end of the turn
        // at about one second.
        Run(0.9f);
        EXPECT_FALSE(player->playerController->canControl);
        Run(0.15f);
        EXPECT_TRUE(player->playerController->canControl);
        EXPECT_EQ(Line(), "CC213");
        // The expected yaw comes from the flat direction to the target: an offset of (1, 0, 1)
        // gives atan2(1, 1), or 45 degrees. Height plays no part.
        const Vector3 to = chapter->pointManager->playerTarget[0]->Position() - Body().Position();
        EXPECT_NEAR(Yaw(Body()), std::atan2(to.x, to.z) * 57.29578f, 0.5f);
        EXPECT_TRUE(
            engine::Quaternion::Approx(Camera().LocalRotation(), engine::Quaternion::Identity(), 1e-3f));
    }
    {
        SCOPED_TRACE("step 4: the torch and the rate pop-up");
        Quiet();
        RunStep(4);
        EXPECT_EQ(Line(), "CC214");
        EXPECT_TRUE(Shown("Rig/Canvas/Rate"));
        // The pop-up has stopped time, so it must be closed before the run below can bring on the
        // objective change and the torch.
        CloseRate();
        Run(0.25f);
        EXPECT_EQ(Objective(), "");
        EXPECT_TRUE(Shown("HandItems/Torch"));
        EXPECT_EQ(Offer(), "3/H11/CB0/Callback0");
    }
    {
        SCOPED_TRACE("step 5, and step 6 nine seconds on");
        Quiet();
        RunStep(5);
        EXPECT_FALSE(Shown("HandItems/Torch"));
        EXPECT_EQ(Lines(game::Chapter2::kStepFiveWait - 0.2f), (Keys{"CC215", "CC216", "CC217"}));
        EXPECT_EQ(chapter->step, 5);
        Run(0.3f);
        // No RunStep(6) is called; the chapter moves on by itself when the wait of step 5 is over.
        EXPECT_EQ(chapter->step, 6);
        EXPECT_TRUE(Shown("Varnholt/Hand/Pass"));
        EXPECT_EQ(StateOf("Varnholt"), "Give");
        Run(1.6f);
        EXPECT_TRUE(Shown("LawTable/Place/Pass"));
    }
    {
        SCOPED_TRACE("steps 7 and 8");
        Run(3);
        Quiet();
        RunStep(7);
        EXPECT_EQ(Line(), "CC218");
        Run(2);
        EXPECT_FALSE(Shown("Surgery/Scourella"));
        Quiet();
        RunStep(8);
        EXPECT_EQ(Line(), "CC219");
        EXPECT_EQ(Offer(), "4/H12/CB0/Callback0");
        EXPECT_TRUE(Shown("Surgery/Scourella"));
        EXPECT_TRUE(Shown("Surgery/Alien"));
        // The figures are already in place at step 8, but their animation waits for step 9.
        EXPECT_FALSE(chapter->ScourellaAnimator->Enabled());
    }
    {
        SCOPED_TRACE("step 9: the surgery");
        Run(1.5f);
        Quiet();
        RunStep(9);
        EXPECT_FALSE(ControlsShown());
        EXPECT_FALSE(player->playerController->canControl);
        EXPECT_TRUE(chapter->ScourellaAnimator->Enabled());
        EXPECT_TRUE(chapter->AlienAnimator->Enabled());
        EXPECT_TRUE(chapter->CutScene1->IsPlaying());
        Run(0.55f);
        engine::Transform& view = *chapter->pointManager->playerTarget[1];
        EXPECT_TRUE(Vector3::Approx(Camera().Position(), view.Position(), 1e-3f));
        EXPECT_TRUE(engine::Quaternion::Approx(Camera().Rotation(), view.Rotation(), 1e-3f));
        // Taken as a baseline, so the checks below count only a start that happens from here on.
        const int kills = testing_support::SoundStarts("killplayer");
        // Ends about 13.47 s into the step, just before the sound is due; the extra 0.1 s below
        // takes it past that point.
        EXPECT_EQ(Lines(12.9f), (Keys{"CC220", "CC221", "CC222", "CC223"}));
        EXPECT_EQ(testing_support::SoundStarts("killplayer"), kills);
        Run(0.1f);  // 13.57 s into the cut-scene
        EXPECT_EQ(testing_support::SoundStarts("killplayer"), kills + 1);
        EXPECT_EQ(testing_support::SoundStarts("surgery"), 0);
        Run(1);
        EXPECT_EQ(testing_support::SoundStarts("surgery"), 1);
        EXPECT_EQ(chapter->ScourellaAnimator->GetInteger(game::Constant::ActionType), 2);
        Run(3);
        EXPECT_EQ(Line(), "CC224");
        // At about 17.57 s the controls are still hidden, and half a second later they are back,
        // which brackets the end of the cut-scene.
        EXPECT_FALSE(ControlsShown());
        Run(0.5f);
        EXPECT_TRUE(ControlsShown());
        EXPECT_TRUE(player->playerController->canControl);
        EXPECT_NEAR(Yaw(Body()), 90, 0.5f);
        // The camera was sent to a world position for the cut-scene, so its place relative to the
        // body has to be restored: centred, at the controller's height.
        EXPECT_TRUE(
            Vector3::Approx(Camera().LocalPosition(), {0, player->playerController->height, 0}, 1e-3f));
        EXPECT_EQ(chapter->step, 9) << "the cut-scene does not move the step";
    }
    {
        SCOPED_TRACE("step 10: the laser room");
        EXPECT_FALSE(LaserOn());
        Quiet();
        RunStep(10);
        EXPECT_EQ(Line(), "CC225");
        EXPECT_EQ(chapter->pointManager->indexTeleport, 8);
        EXPECT_TRUE(LaserOn());
        EXPECT_TRUE(AlarmOn());
        EXPECT_EQ(Offer(), "5/H13/CB5/Callback2");
        Run(5.1f);
        EXPECT_EQ(Objective(), "OC202");
    }
    {
        SCOPED_TRACE("step 11: the keypad solved");
        Quiet();
        RunStep(11);
        EXPECT_EQ(Line(), "CC227");
        EXPECT_FALSE(LaserOn());
        EXPECT_FALSE(AlarmOn());
        EXPECT_TRUE(Shown("Rig/Canvas/Rate"));
        // Time stands still until CloseRate, so the objective could not clear without it.
        EXPECT_EQ(engine::Time::TimeScale(), 0);
        CloseRate();
        Run(0.25f);
        EXPECT_EQ(Objective(), "");
        EXPECT_EQ(Offer(), "5/H13/CB5/Callback2") << "the last offer stays";
    }
    {
        SCOPED_TRACE("step 12: the lift and the complete screen");
        game::Elevator& lift = *objects->elevators[0];
        // Read before the step starts the lift, as the later check needs a rise of more than 1
        // from this level.
        const float floorBefore = lift.groundTrans->Position().y;
        Quiet();
        RunStep(12);
        EXPECT_FALSE(ControlsShown());
        EXPECT_TRUE(player->playerController->canControl) << "the body keeps its control";
        EXPECT_TRUE(lift.canmove);
        Run(1);
        EXPECT_GT(lift.groundTrans->Position().y, floorBefore + 1);
        // A body facing straight back can read as 180 or -180 depending on the sign of a tiny x,
        // so the absolute value is compared.
        EXPECT_NEAR(std::fabs(Yaw(Body())), 180, 0.5f);
        EXPECT_FALSE(log.HasErrors()) << log.Dump();
        // Brings the total to 4.82 s, with the chapter number unchanged; the next 0.4 s reaches
        // 5.22 s and passes the 5 s mark.
        Run(3.8f);
        EXPECT_EQ(engine::Prefs::GetInt("currentChapter"), 2);
        Run(0.4f);
        EXPECT_EQ(engine::Prefs::GetInt("currentChapter"), 3)
            << "the next chapter is asked for 5 s after the complete screen";
    }
}

TEST_F(Chapter2Test, HandlersShowTheirLinesAndOffers) {
    struct Case {
        const char* name;
        // Takes the chapter as a parameter because StartChapter builds a new one for each case; a
        // captureless lambda converts to this plain pointer.
        void (*handler)(game::Chapter2&);
        const char* line;
        // Whether the line comes with a voice clip. CC207 shows its text without one, so its sound
        // count must stay 0.
        bool voiced;
        const char* offer;
    };
    const Case cases[] = {
        {"GoToRoomAlienPsychotic", [](game::Chapter2& c) { c.GoToRoomAlienPsychotic(); }, "CC206", true,
         "0/H8/CB0/Callback0"},
        {"GoToRoom1", [](game::Chapter2& c) { c.GoToRoom1(); }, "CC206", true, "0/H8/CB0/Callback0"},
        {"GoToRoom2", [](game::Chapter2& c) { c.GoToRoom2(); }, "CC207", false, "0/H8/CB0/Callback0"},
        {"GoToRoom3", [](game::Chapter2& c) { c.GoToRoom3(); }, "CC208", true, "0/H8/CB0/Callback0"},
        {"TakeKeyCard", [](game::Chapter2& c) { c.TakeKeyCard(); }, "", false, "1/H9/CB0/Callback0"},
        {"OpenDoor", [](game::Chapter2& c) { c.OpenDoor(); }, "", false, "2/H10/CB0/Callback0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartChapter();
        Run(4);  // past the opening line
        c.handler(*chapter);
        Run(kFrame);
        EXPECT_EQ(Line(), c.line);
        // Tests the first character, so cases with an empty expected line skip the voice check.
        if (*c.line) {
            Run(0.5f);  // the voice clip loads in the background
            // Two cases expect CC206 to have started exactly once, so this relies on the counts
            // beginning afresh with each restart.
            EXPECT_EQ(testing_support::SoundStarts(c.line), c.voiced ? 1 : 0);
        }
        EXPECT_EQ(Offer(), c.offer);
    }
}

TEST_F(Chapter2Test, TheSameLineAskedTwiceShowsOnce) {
    StartChapter();
    Run(4);
    chapter->GoToRoomAlienPsychotic();
    Run(0.5f);
    chapter->GoToRoom1();
    Run(3.2f);
    // This is 3.7 s after the first request. An empty banner here and a single voice start below
    // show that the repeat was not queued behind the first.
    EXPECT_EQ(Line(), "") << "the second request was dropped";
    EXPECT_EQ(testing_support::SoundStarts("CC206"), 1);
}

TEST_F(Chapter2Test, ASecondStepNineRunsASecondCutScene) {
    StartChapter();
    // Lets the opening make its own move to step 1 first, so that it cannot fall in the middle of
    // the steps set below.
    ToStepOne();
    RunStep(8);
    RunStep(9);
    Run(1);
    RunStep(9);
    // By now the first cut-scene is about 14.5 s old and the second about 13.5 s, both past the
    // moment of the sound. A count of 2 shows that the second run neither replaced the first nor
    // was ignored.
    Run(13.5f);
    EXPECT_EQ(testing_support::SoundStarts("killplayer"), 2);
}

}  // namespace
