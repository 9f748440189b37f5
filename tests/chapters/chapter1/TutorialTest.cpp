/*
 * Drives the chapter 1 tutorial through a loaded scene with simulated input and stepped time, then
 * checks what is shown, what is stored and whether time runs. Start brings a fresh chapter to the
 * first prompt and hooks a counter to the remote's success event, and AnswerUntil supplies the
 * answers up to a wanted index. The first test walks the sequence in one session, so its rows
 * depend on their order. The second takes the remote at different indexes and through different
 * buttons and expects the same outcome. The last reaches the drone overlay through the chapter's
 * steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/controls/PickUp.h"
#include "platform/Prefs.h"
#include "platform/ui/Image.h"
#include "tests/chapters/chapter1/Chapter1Scene.h"
#include "ui/PopUpChapter.h"
#include "world/items/Remote.h"

using namespace chapter1_test;
using engine::Time;
using engine::Vector3;

namespace {

class TutorialTest : public Chapter1Scene {
protected:
    // Called from the test bodies instead of SetUp, because one test needs a fresh chapter per
    // case and another loads the chapter with a different argument. It returns void since
    // ASSERT_EQ leaves the function with a plain return.
    void Start() {
        LoadChapter(false);
        Run(2.1f);
        ASSERT_EQ(tutorial->index, 1);
        game::Item& remote = *FindComponent<game::Item>("Remote");
        // Has to come after LoadChapter, because the listener sits on the Remote found in the
        // loaded scene. It counts success events, which lets the tests tell one pick-up from two.
        remote.success.AddListener([this] { ++remoteTaken; });
    }
    // Answers each prompt in turn until the tutorial reaches `index`.
    void AnswerUntil(int index) {
        // Indexes 1, 3 and 5 wait with time stopped, so stepping alone would not pass them; 2 and
        // 4 pass with time. From 6 on there is nothing to answer, and the second loop just steps
        // until the index arrives. It has no limit, so ask for an index that time alone can reach
        // from there.
        while (tutorial->index < index && tutorial->index <= 5) {
            switch (tutorial->index) {
                // The input is held for exactly one step and then let go, so that it does not
                // carry over into the play that follows the prompt.
                case 1: PushStick(1, 0); Run(kStepDt); ReleaseStick(); break;
                case 3: input->OnJump(true); Run(kStepDt); input->OnJump(false); break;
                case 5: tutorial->Sprint(); Run(kStepDt); break;
                default: Run(kStepDt); break;
            }
        }
        while (tutorial->index < index) Run(kStepDt);
    }
    void RemoteInSight() { Find("Remote")->GetTransform().SetPosition(kRemoteInSight); }
    void PressHudPickUp() { FindComponent<game::PickUp>("Canvas/Controls/Walk/PickUp")->PickUpItem(); }
    bool TutorialOn() { return Shown("Canvas/Tutorial"); }
    float Gauge() { return FindComponent<engine::Image>("Canvas/Tutorial/Gauge")->fillAmount; }

    int remoteTaken = 0;
};

TEST_F(TutorialTest, StagesFromTheJoystickToTheRemote) {
    Start();
    // Lives outside the table because one row's act writes it and the same row's expect reads it
    // after the step has moved the body.
    Vector3 before;
    struct Row {
        // A row runs act, then steps for the given seconds, then calls expect. A nullptr act makes
        // an empty std::function, which the loop below tests for before calling.
        const char* name;
        std::function<void()> act;
        float seconds;
        std::function<void()> expect;
    };
    const std::vector<Row> rows = {
        {"without the stick the game stays stopped", nullptr, 1,
         [&] {
             EXPECT_EQ(tutorial->index, 1);
             EXPECT_EQ(Time::TimeScale(), 0);
             EXPECT_TRUE(ShownSelf("Canvas/Tutorial/JoyStick"));
             EXPECT_TRUE(Shown("Canvas/Controls"));
             for (const char* hidden : {"Canvas/Controls/Walk/Jump", "Canvas/Controls/Walk/Drone",
                                        "Canvas/Controls/Walk/Teleport", "Canvas/Controls/Walk/Sprint",
                                        "Canvas/PauseIcon", "Canvas/Conversation", "Canvas/Tutorial/Jump"})
                 EXPECT_FALSE(ShownSelf(hidden)) << hidden;
             EXPECT_FALSE(hints->Enabled());
             EXPECT_TRUE(log.Contains("dfghVJKL"));
         }},
        {"the stick answers", [&] { PushStick(1, 0); }, kStepDt,
         [&] {
             ReleaseStick();
             EXPECT_EQ(tutorial->index, 2);
             EXPECT_EQ(Time::TimeScale(), 1);
             EXPECT_FALSE(ShownSelf("Canvas/Tutorial/JoyStick"));
         }},
        {"not yet a second of play", nullptr, 0.9f, [&] { EXPECT_EQ(tutorial->index, 2); }},
        {"a second later the jump prompt", nullptr, 0.2f,
         [&] {
             EXPECT_EQ(tutorial->index, 3);
             EXPECT_EQ(Time::TimeScale(), 0);
             EXPECT_TRUE(ShownSelf("Canvas/Tutorial/Jump"));
             EXPECT_TRUE(ShownSelf("Canvas/Controls/Walk/Jump"));
         }},
        {"the jump answers", [&] { input->OnJump(true); }, kStepDt,
         [&] {
             input->OnJump(false);
             EXPECT_EQ(tutorial->index, 4);
             EXPECT_EQ(Time::TimeScale(), 1);
             EXPECT_FALSE(ShownSelf("Canvas/Tutorial/Jump"));
         }},
        {"two seconds later the sprint prompt", nullptr, 2.1f,
         [&] {
             EXPECT_EQ(tutorial->index, 5);
             EXPECT_EQ(Time::TimeScale(), 0);
             EXPECT_TRUE(ShownSelf("Canvas/Tutorial/Sprint") && ShownSelf("Canvas/Tutorial/SprintIcon"));
             // Pins the chapter at step 0 right up to the sprint answer, so that the move to step
             // 1 in the next row can be put down to that answer.
             EXPECT_EQ(chapter->step, 0);
         }},
        {"the sprint hands over to step 1", [&] { tutorial->Sprint(); }, 2 * kStepDt,
         [&] {
             EXPECT_EQ(tutorial->index, 6);
             EXPECT_EQ(Time::TimeScale(), 1);
             EXPECT_TRUE(hints->Enabled());
             EXPECT_EQ(chapter->step, 1);
             EXPECT_TRUE(Heard("CC100"));
             EXPECT_TRUE(ShownSelf("Indicator"));
             EXPECT_TRUE(ShownSelf("Canvas/Conversation") && ShownSelf("Canvas/Objective"));
             EXPECT_FALSE(ShownSelf("Canvas/PauseIcon")) << "hidden until the remote is picked up";
             EXPECT_FALSE(ShownSelf("Canvas/Tutorial/Sprint"));
             EXPECT_TRUE(ShownSelf("Canvas/Tutorial/Gauge") && ShownSelf("Canvas/Controls/SprintFx"));
             EXPECT_FALSE(ShownSelf("Canvas/Controls/Walk/Drone"));
         }},
        {"the gauge runs down", nullptr, 3, [&] { EXPECT_NEAR(Gauge(), 0.5f, 0.02f); }},
        {"the remote in sight: the look-at", [&] {
             RemoteInSight();
             // Read before the step, since the look-at moves the body during it and the expected
             // place is worked out from where the body stood.
             before = BodyTransform().Position();
         }, kStepDt,
         [&] {
             EXPECT_TRUE(ShownSelf("Canvas/Tutorial/PickUp"));
             EXPECT_FALSE(ShownSelf("Indicator"));
             EXPECT_FALSE(body->canControl);
             // Placed 5 from the remote along the full 3D direction, at its own height.
             const Vector3 d = before - kRemoteInSight;
             // With d = (0, 6, 8) the magnitude is 10 and the offset becomes (0, 3, 4), so the
             // body stands 4 away horizontally, not 5. The y of this result is not compared; the
             // height is checked against the old one instead.
             const Vector3 expected = kRemoteInSight + d / d.Magnitude() * 5;
             const Vector3 p = BodyTransform().Position();
             EXPECT_NEAR(p.x, expected.x, 0.01f);
             EXPECT_NEAR(p.z, expected.z, 0.01f);
             EXPECT_NEAR(p.y, before.y, 0.01f);
         }},
        {"the body turns to the remote", nullptr, 0.6f,
         [&] {
             const Vector3 p = BodyTransform().Position();
             const float yaw = engine::Quaternion::LookRotation(kRemoteInSight - p).EulerAngles().y;
             EXPECT_NEAR(BodyTransform().EulerAngles().y, yaw, 1);
         }},
        {"the gauge ends", nullptr, 2.5f,
         [&] {
             EXPECT_EQ(tutorial->index, 7);
             EXPECT_FALSE(input->isSprint);
             EXPECT_FALSE(ShownSelf("Canvas/Tutorial/Gauge") || ShownSelf("Canvas/Tutorial/SprintIcon"));
             EXPECT_FALSE(ShownSelf("Canvas/Controls/SprintFx"));
             EXPECT_TRUE(ShownSelf("Canvas/Controls/Walk/Sprint"));
             // The end of the gauge alone does not store the tutorial as done; the next row shows
             // the key appearing once the remote is taken.
             EXPECT_FALSE(engine::Prefs::HasKey(game::Constant::isTutorial));
         }},
        {"the prompt picks the remote up", [&] { tutorial->PickUpRemote(); }, kStepDt,
         [&] {
             EXPECT_FALSE(TutorialOn());
             EXPECT_EQ(engine::Prefs::GetInt(game::Constant::isTutorial), 1);
             EXPECT_FALSE(ShownSelf("Remote"));
             EXPECT_TRUE(ShownSelf("Player/Hands/Remote"));
             EXPECT_TRUE(ShownSelf("Canvas/PauseIcon"));
             EXPECT_TRUE(body->canControl);
             EXPECT_EQ(remoteTaken, 1);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.act) row.act();
        if (row.seconds > 0) Run(row.seconds);
        row.expect();
        // Later rows build on the state left by earlier ones, so after one failure the rest would
        // only add misleading failures.
        if (::testing::Test::HasFailure()) break;
    }
}

// However the remote is taken, the tutorial ends once, the same way: at the gauge's end when the
// gauge still runs, else at once; the interface's own pick-up button never leaves it running.
TEST_F(TutorialTest, EveryPickUpEndsTheTutorialOnce) {
    enum class Via { Prompt, HudButton, HudThenPrompt };
    struct Case {
        const char* name;
        int stage;  // the tutorial's index when the remote is taken
        Via via;
        // Whether the tutorial is hidden one step after the pick-up. It is false for indexes 3 and
        // 6, where prompts or the gauge are still to run.
        bool endsAtOnce;
    };
    const std::vector<Case> cases = {
        {"prompt during the gauge", 6, Via::Prompt, false},
        {"prompt after the gauge", 7, Via::Prompt, true},
        {"interface button during the gauge", 6, Via::HudButton, false},
        {"interface button after the gauge", 7, Via::HudButton, true},
        {"interface button at the jump prompt", 3, Via::HudButton, false},
        {"interface button, then the prompt", 7, Via::HudThenPrompt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and outlives the chapter that Start reloads, so it
        // would otherwise carry over from the case before.
        remoteTaken = 0;
        Start();
        // For the jump-prompt case the remote is already in sight while the earlier prompts are
        // answered, so the look-at has its chance to interfere with them. The later stages get the
        // remote only once their index is reached.
        if (c.stage <= 5) RemoteInSight();
        AnswerUntil(c.stage);
        RemoteInSight();
        Run(2 * kStepDt);
        // Confirms that bringing the remote into sight did not itself move the index, so the
        // pick-up below really happens at the intended stage.
        ASSERT_EQ(tutorial->index, c.stage);
        if (c.via == Via::Prompt)
            tutorial->PickUpRemote();
        else
            PressHudPickUp();
        // Takes the remote a second time after the interface button already has; the count below
        // must still be 1.
        if (c.via == Via::HudThenPrompt) tutorial->PickUpRemote();
        Run(kStepDt);
        EXPECT_EQ(remoteTaken, 1);
        EXPECT_EQ(TutorialOn(), !c.endsAtOnce);
        if (c.stage < 6) {
            EXPECT_TRUE(TutorialOn()) << "the prompts go on";
            // Earlier cases have stored this key, so the check also relies on LoadChapter(false)
            // starting without it.
            EXPECT_FALSE(engine::Prefs::HasKey(game::Constant::isTutorial));
            AnswerUntil(6);
            Run(kStepDt);
            // The remote is already taken here, so the sprint answer leads to index 8 rather than
            // resting at 6 or 7 to wait for a pick-up.
            EXPECT_EQ(tutorial->index, 8) << "the sprint answer finishes the pick-up";
            EXPECT_EQ(chapter->step, 1);
        }
        // Holds even while the gauge is still running: in the index 6 cases the key is stored at
        // the pick-up, not when the tutorial disappears.
        EXPECT_EQ(engine::Prefs::GetInt(game::Constant::isTutorial), 1);
        EXPECT_TRUE(ShownSelf("Canvas/PauseIcon"));
        EXPECT_TRUE(body->canControl) << "the look-at's freeze is lifted";
        EXPECT_EQ(Time::TimeScale(), 1);
        // Outlasts the gauge of about 6 s, so from here the cases that ended at once and those
        // that waited must look the same.
        Run(6.1f);
        EXPECT_FALSE(TutorialOn());
        EXPECT_FALSE(input->isSprint);
        EXPECT_TRUE(ShownSelf("Canvas/Controls/Walk/Sprint"));
        EXPECT_EQ(remoteTaken, 1);
        if (::testing::Test::HasFailure()) break;
    }
}

// The drone overlay's two buttons do the interface's drone and teleport work and let time run.
TEST_F(TutorialTest, DroneOverlayButtonsRestartTime) {
    struct Case {
        const char* name;
        // The lambdas capture by reference and look up tutorial, player and drone when they run,
        // which matters because the table is built before LoadChapter sets up the scene they act
        // on.
        std::function<void()> press;
        std::function<void()> expect;
    };
    const std::vector<Case> cases = {
        {"drone", [&] { tutorial->Drone(); },
         [&] {
             EXPECT_EQ(player->controlState, game::ControlState::DroneControl);
             EXPECT_TRUE(ShownSelf("Canvas/Controls/Fly"));
         }},
        {"teleport", [&] { tutorial->Teleport(); },
         [&] {
             EXPECT_EQ(player->controlState, game::ControlState::PlayerControl);
             EXPECT_NEAR(Vector3::Distance(drone->GetTransform().Position(), {1, 3, 1}), 0, 0.01f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadChapter(true);
        Run(2.1f);
        chapter->SetStep(2);
        Run(kStepDt);
        chapter->FindBaterry();
        chapter->FindBaterry();
        // Parks the drone about 11.3 units from (1, 3, 1), so that the teleport case can pass only
        // if the press really moves it.
        drone->GetTransform().SetPosition({9, 3, 9});
        Run(kStepDt);
        // Time must be stopped before the press, or the later check for a scale of 1 would prove
        // nothing about the button.
        ASSERT_EQ(Time::TimeScale(), 0);
        c.press();
        Run(kStepDt);
        EXPECT_EQ(Time::TimeScale(), 1);
        c.expect();
    }
}

}  // namespace
