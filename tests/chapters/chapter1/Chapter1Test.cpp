/*
 * Plays the chapter through its public calls and checks what the player would see, hear and be
 * able to do after each one. Every case loads the scene with LoadChapter, then moves time on with
 * Run, and 2.1 seconds are enough for the start-up to finish. The opening and edge-case tables
 * reload the scene for each entry, so their entries stand alone. The walkthrough loads once and
 * its rows share that scene: each begins in the state and at the moment the previous one left, so
 * rows can't be reordered, and changing one row's seconds shifts the later checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/Item.h"
#include "core/PointManager.h"
#include "core/player/DroneController.h"
#include "core/player/PlayerItem.h"
#include "core/sensors/Sensors.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "tests/chapters/chapter1/Chapter1Scene.h"
#include "world/breakables/Glass.h"

using namespace chapter1_test;
using engine::Time;
using engine::Vector3;

namespace {

// The tolerance holds for each axis separately, not for the distance between the points. The
// checks are non-fatal and report lines inside this helper, so the caller's SCOPED_TRACE is what
// tells which row failed.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Yaw difference folded into [0, 180].
float YawGap(float a, float b) {
    // The fmod drops whole turns and the fold picks the shorter way round: 359 and 1 differ by
    // 358, which becomes 2, and 725 against 0 becomes 5.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

class Chapter1Test : public Chapter1Scene {
protected:
    // True only when both buttons are shown, so a false result can still mean that one of them is
    // visible. The edge case about the suit checks the two separately for that reason.
    bool DroneButtons() { return ShownSelf("Canvas/Controls/Walk/Drone") && ShownSelf("Canvas/Controls/Walk/Teleport"); }
    bool Controls() { return Shown("Canvas/Controls"); }
    // The item found is used without a null check, so the path must name an object that has an
    // Item.
    void Select(const std::string& path) { FindComponent<game::Item>(path)->Select(); }
    std::string Music() {
        // With no clip set the result is an empty string, so a comparison fails with a readable
        // message instead of dereferencing null.
        const auto& clip = game::AudioManager::ins->musicAudio->Clip();
        return clip ? clip->Name() : std::string();
    }
};

TEST_F(Chapter1Test, OpeningWithAndWithoutTheStoredTutorial) {
    // tutorialShown, checkPoint0 and hintsOn are checked straight after the load. controls, paused
    // and tutorialIndex are checked after the start-up has run.
    struct Case {
        bool tutorialDone;
        bool tutorialShown, checkPoint0, hintsOn, controls, paused;
        int tutorialIndex;
    };
    // With the tutorial stored, C0 and the hints are on at once and play runs on at index 0. On a
    // first play the tutorial is up instead, C0 and the hints are off, and after the start-up the
    // game is paused at index 1.
    for (const Case& c : {Case{true, false, true, true, true, false, 0}, Case{false, true, false, false, true, true, 1}}) {
        SCOPED_TRACE(c.tutorialDone ? "tutorial stored" : "first play");
        LoadChapter(c.tutorialDone);
        EXPECT_FALSE(DroneButtons()) << "no drone before its engine starts";
        EXPECT_EQ(Offer(), "0/H0/CB0/Callback0");
        EXPECT_EQ(ShownSelf("Canvas/Tutorial"), c.tutorialShown);
        EXPECT_EQ(ShownSelf("Points/C0"), c.checkPoint0);
        EXPECT_EQ(hints->Enabled(), c.hintsOn);
        EXPECT_FALSE(Controls()) << "controls wait for the start-up";
        EXPECT_TRUE(ShownSelf("Canvas/Black"));
        EXPECT_EQ(chapter->step, 0) << "no step is set at the start";

        // Until here no time has passed since the load: the black screen is up and the controls
        // are hidden. The 2.1 seconds take the scene past both.
        Run(2.1f);
        EXPECT_EQ(Controls(), c.controls);
        EXPECT_FALSE(ShownSelf("Canvas/Black"));
        EXPECT_EQ(tutorial->index, c.tutorialIndex);
        // Compared as a flag, because a time scale of 0 is how the pause shows: the first play
        // must be paused and the stored case must not.
        EXPECT_EQ(Time::TimeScale() == 0, c.paused);
        EXPECT_FALSE(DroneButtons());
        EXPECT_EQ(chapter->step, 0);
        EXPECT_FALSE(log.HasErrors()) << log.Dump();
    }
}

// The whole chapter with the tutorial stored: each row acts, lets time run, and checks the state.
TEST_F(Chapter1Test, WalkthroughStepByStep) {
    LoadChapter(true);
    Run(2.1f);
    // Both references are taken after the load and used by the row lambdas, so they belong to this
    // scene. Loading again inside a row would leave them pointing at the old one.
    engine::Transform& eye = Eye();
    engine::Transform& bodyTf = BodyTransform();
    // act may be null when a row only lets time pass, and seconds may be 0 when the state has to
    // be seen before another frame runs. expect is called unconditionally, so it must be set.
    struct Row {
        const char* name;
        std::function<void()> act;
        float seconds;
        std::function<void()> expect;
    };
    // The first two rows split one SetStep call: with 0 seconds the line has not been spoken yet,
    // and a single kStepDt later it has. Rows that set a step therefore run at least one frame
    // before checking what it did.
    const std::vector<Row> rows = {
        {"a step runs one frame after SetStep", [&] { chapter->SetStep(1); }, 0,
         [&] { EXPECT_FALSE(Heard("CC100")); }},
        {"step 1", nullptr, kStepDt, [&] { EXPECT_TRUE(Heard("CC100")); }},
        {"step 2", [&] { chapter->SetStep(2); }, 3,
         [&] {
             EXPECT_TRUE(Heard("CC101"));
             EXPECT_TRUE(ObjectiveShown("OC100"));
             EXPECT_TRUE(ShownSelf("Battery1") && ShownSelf("Battery2"));
             EXPECT_EQ(Offer(), "0/H0/CB1/Callback1");
         }},
        {"first battery", [&] { Select("Battery1"); }, 3,
         [&] {
             // One battery is counted and answered with a line, but the drone needs both.
             EXPECT_EQ(chapter->numberBattery, 1);
             EXPECT_TRUE(Heard("CC102"));
             EXPECT_FALSE(DroneButtons());
         }},
        {"second battery starts the drone", [&] { Select("Battery2"); }, kStepDt,
         [&] {
             // One frame is enough for the whole start: the count reaches 2, the buttons appear,
             // the overlay opens and time stops. The spoken line is left to the next row, which
             // closes the overlay first.
             EXPECT_EQ(chapter->numberBattery, 2);
             EXPECT_TRUE(DroneButtons());
             EXPECT_TRUE(ShownSelf("Canvas/DroneTutorial"));
             EXPECT_EQ(Time::TimeScale(), 0);
             EXPECT_EQ(Offer(), "1/H0/CB0/Callback0");
             ExpectNear(drone->GetTransform().Position(), {1, 3, 1});
         }},
        {"drone overlay closed", [&] { game::UIManager::ins->OnTutorialDroneControl(false); }, 4,
         [&] {
             EXPECT_TRUE(Heard("CC103"));
             EXPECT_EQ(Time::TimeScale(), 1);
         }},
        {"step 3", [&] { chapter->SetStep(3); }, 4.5f,
         [&] {
             EXPECT_TRUE(Heard("CC104"));
             EXPECT_TRUE(ObjectiveShown("OC101"));
         }},
        {"water room", [&] { chapter->GotoWaterRoom(); }, 2.1f,
         [&] {
             EXPECT_TRUE(Heard("CC105"));
             EXPECT_EQ(Offer(), "2/H2/CB2/Callback0");
         }},
        {"suit on", [&] { chapter->WearDivingsuit(); }, 0.5f,
         [&] {
             // Half a second in, the change is midway: the suit is on and the remote is gone,
             // while controls and pop-ups are held back and DeadZone is up. The next row looks 2.6
             // seconds after the call and finds those last three reversed.
             EXPECT_FALSE(Controls());
             EXPECT_TRUE(ShownSelf("Suit"));
             EXPECT_FALSE(ShownSelf("Player/Hands/Remote"));
             EXPECT_FALSE(hints->canDisPlayPopUp);
             EXPECT_TRUE(ShownSelf("DeadZone"));
         }},
        {"suited up", nullptr, 2.1f,
         [&] {
             EXPECT_TRUE(Controls());
             EXPECT_FALSE(ShownSelf("DeadZone"));
             EXPECT_TRUE(hints->canDisPlayPopUp);
             EXPECT_FALSE(ShownSelf("Canvas/Black"));
         }},
        {"water stone", [&] { chapter->TakeWaterStone(); }, 7.1f,
         [&] {
             // This flag decides what leaving the pool does: with it set the suit comes off, and
             // without it the suit stays on, as the edge cases show.
             EXPECT_TRUE(chapter->takeWaterStone);
             EXPECT_EQ(Offer(), "1/H0/CB0/Callback0");
         }},
        {"out of the pool", [&] { chapter->GetOutSwimmingPool(&Find("Points/R1")->GetTransform()); }, 0.5f,
         [&] {
             // The body is put at the point passed in, while the controls stay off until the next
             // row, 4.1 seconds after the call.
             ExpectNear(bodyTf.Position(), kRespawn[1], 0.1f);
             EXPECT_FALSE(Controls());
             EXPECT_FALSE(ShownSelf("Suit"));
             EXPECT_TRUE(ShownSelf("DeadZone"));
             EXPECT_TRUE(ShownSelf("Player/Hands/Remote"));
             EXPECT_TRUE(DroneButtons()) << "the engine runs: the suit gives the drone buttons back";
         }},
        {"climbed out", nullptr, 3.6f, [&] { EXPECT_TRUE(Controls()); }},
        {"fire room", [&] { chapter->GotoFireRoom(); }, 0, [&] { EXPECT_EQ(Offer(), "5/H3/CB3/Callback2"); }},
        {"three stones attached", [&] {
             // All three are attached in the same frame, and each must still be counted and heard.
             // Three are not enough to move the chapter on, so the step stays at the 3 set
             // earlier.
             chapter->AttachWaterStone();
             chapter->AttachFireStone();
             chapter->AttachWoodStone();
         }, 6,
         [&] {
             EXPECT_EQ(chapter->numberOfStonesAttached, 3);
             EXPECT_EQ(chapter->step, 3);
             EXPECT_EQ(testing_support::SoundStarts("attachstone"), 3);
         }},
        {"light stone: the reveal", [&] { chapter->TakeLightStone(); }, 1.1f,
         [&] {
             // The reveal moves the eye away from the body and takes the controls. The rows that
             // follow check at 1.1, then 3.6, then 4.2 seconds after the stone is taken, which
             // falls inside steps 4, 5 and 6 in turn.
             EXPECT_EQ(chapter->step, 4);
             EXPECT_TRUE(ShownSelf("Brakka"));
             EXPECT_FALSE(Controls());
             ExpectNear(eye.Position(), kRevealPose);
             EXPECT_EQ(brakka->animator->GetInteger(game::Constant::ActionType), 0);
         }},
        {"step 5 three seconds later", nullptr, 2.5f,
         [&] {
             EXPECT_EQ(chapter->step, 5);
             // The eye is back on the body: straight above it at the body's height and with no
             // rotation of its own. If it kept any, the view would stay off the body's heading
             // once the controls return.
             ExpectNear(eye.LocalPosition(), {0, body->height, 0});
             ExpectNear(eye.LocalEulerAngles(), {0, 0, 0});
         }},
        {"step 6 a second on: the chase", nullptr, 0.6f,
         [&] {
             EXPECT_EQ(chapter->step, 6);
             // YawGap makes the check independent of how the angle is written: -90 and 270 are 360
             // apart, which folds to 0.
             EXPECT_LT(YawGap(bodyTf.EulerAngles().y, 270), 1);
             EXPECT_TRUE(ShownSelf("Points/C11"));
             EXPECT_TRUE(Controls());
             EXPECT_TRUE(brakka->isChase);
             EXPECT_EQ(Music(), "track2");
         }},
        {"out of the light room: back to its waypoint", [&] { chapter->GetOutLightRoom(); }, 0.5f,
         [&] {
             ExpectNear(brakka->agent->Destination(), {15, 0, 5}, 0.5f);
         }},
        {"fourth stone: step 7", [&] { chapter->AttachLightStone(); }, kStepDt * 2,
         [&] {
             // The earlier three stones and this one make four, which sets step 7. Two frames are
             // run because a step acts one frame after it is set, and the controls and the offer
             // depend on it having acted.
             EXPECT_EQ(chapter->step, 7);
             EXPECT_FALSE(Controls());
             EXPECT_EQ(Offer(), "6/H6/CB0/Callback0");
         }},
        {"step 8 after 1.25 s: the turn to the lamp", nullptr, 1.25f + 1.1f,
         [&] {
             // The wait is the 1.25 seconds before step 8 plus 1.1 for the turn itself.
             EXPECT_EQ(chapter->step, 8);
             // The expected yaw is worked out from where the body stands now, not written as a
             // constant, so it holds if an earlier row leaves the player somewhere else. Only the
             // yaw is compared, so a difference in height to the lamp does not matter.
             const Vector3 to = kLampPoint - bodyTf.Position();
             const float yaw = engine::Quaternion::LookRotation(to).EulerAngles().y;
             EXPECT_LT(YawGap(bodyTf.EulerAngles().y, yaw), 1);
             ExpectNear(eye.LocalEulerAngles(), {0, 0, 0});
             EXPECT_TRUE(ShownSelf("Lamp/Light")) << "the lamp lights when the turn is done";
         }},
        {"step 9 two seconds on", nullptr, 1,
         [&] {
             // The 1.1 seconds already spent in step 8 by the previous row and the 1 here add up
             // to 2.1, just past the two seconds.
             EXPECT_EQ(chapter->step, 9);
             EXPECT_TRUE(Controls());
             EXPECT_TRUE(objects->sensor->m_collider->Enabled());
             EXPECT_TRUE(ObjectiveShown("OC102"));
         }},
        {"step 10: rate", [&] { chapter->SetStep(10); }, kStepDt,
         [&] {
             EXPECT_EQ(Offer(), "7/H7/CB0/Callback0");
             EXPECT_TRUE(ShownSelf("Canvas/Rate"));
             // The rating screen stops time as the drone overlay did, and the next row closes it
             // before the ending is started.
             EXPECT_EQ(Time::TimeScale(), 0);
         }},
        {"rate closed", [&] { game::UIManager::ins->OnRate(false); }, kStepDt,
         [&] { EXPECT_EQ(Time::TimeScale(), 1); }},
        {"step 11: the ending", [&] { chapter->SetStep(11); }, 1.4f,
         [&] {
             // The ending is one timed sequence sampled just after each event. The row seconds add
             // up to 1.4, 1.6, 3.6, 5.7, 6.6 and 10.9, against events at 1.5, 3.5, 5.5 and 6.35
             // seconds and the next chapter at about 10.5. This first sample comes just before the
             // black screen.
             EXPECT_TRUE(ShownSelf("Scourella"));
             EXPECT_FALSE(Controls());
             ExpectNear(eye.Position(), kEndingPose);
             EXPECT_FALSE(ShownSelf("Canvas/Black"));
         }},
        {"1.5 s: black screen", nullptr, 0.2f,
         [&] {
             EXPECT_TRUE(ShownSelf("Canvas/Black"));
             EXPECT_EQ(game::UIManager::ins->blackSceneAnim->speed, 0.5f);
         }},
        {"3.5 s: the cut-scene", nullptr, 2,
         [&] {
             EXPECT_TRUE(log.Contains("timeline: Cut started"));
             EXPECT_FALSE(log.Contains("Complete"));
         }},
        {"5.5 s: chapter complete", nullptr, 2.1f,
         [&] {
             EXPECT_TRUE(log.Contains("timeline: Cut ended"));
             EXPECT_TRUE(FindComponent<engine::Animator>("Canvas/Complete")->Enabled());
             EXPECT_TRUE(ShownSelf("Glass"));
         }},
        {"6.35 s: the glass breaks", nullptr, 0.9f,
         [&] {
             EXPECT_FALSE(ShownSelf("Glass"));
             // Breaking hides the whole pane and leaves a separate broken instance, so both halves
             // of the swap are checked.
             EXPECT_NE(objects->glass->BrokenGlassInstance.Get(), nullptr);
         }},
        {"the next chapter five seconds after the complete screen", nullptr, 4.3f,
         [&] { EXPECT_TRUE(log.Contains("scene: Chapter2 loaded")) << log.Dump(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A row without an act holds an empty std::function, and calling that would throw.
        if (row.act) row.act();
        if (row.seconds > 0) Run(row.seconds);
        row.expect();
        // Later rows build on this one, so after a failure they would only report its
        // consequences. HasFailure also counts the non-fatal EXPECT checks.
        if (::testing::Test::HasFailure()) break;
    }
    // The banner takes one line at a time, in the order asked; the lamp's second "CC119" comes
    // while the first is up and is dropped.
    const std::vector<std::string> spoken = {"CC100", "CC101", "CC102", "CC103", "CC104", "CC105",
                                             "CC106", "CC108", "CC107", "CC111", "CC118", "CC114",
                                             "CC113", "CC115", "CC119", "CC120", "CC121"};
    // Comparing whole lists catches a missing, repeated or reordered line, not just one that was
    // never spoken.
    EXPECT_EQ(lines, spoken);
}

// The cases the walkthrough does not pass through, each from a fresh start with the tutorial stored.
TEST_F(Chapter1Test, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    // The lambdas are built before any scene is loaded and look up chapter, drone and the rest
    // only when they run, so they reach the objects of the scene loaded for their own case.
    const std::vector<Case> cases = {
        {"a third battery repeats its line and leaves the drone where it is",
         [&] {
             RunStep(2);
             Select("Battery1");
             Select("Battery2");
             game::UIManager::ins->OnTutorialDroneControl(false);
             // The drone started at {1, 3, 1}, as the walkthrough shows. Moving it first makes a
             // second start visible, because that would bring it back there.
             drone->GetTransform().SetPosition({7, 3, 7});
             chapter->FindBaterry();
             Run(12);
             EXPECT_EQ(chapter->numberBattery, 3);
             EXPECT_EQ(TimesHeard("CC102"), 2);
             EXPECT_EQ(TimesHeard("CC103"), 1);
             ExpectNear(drone->GetTransform().Position(), {7, 3, 7});
             EXPECT_FALSE(ShownSelf("Canvas/DroneTutorial"));
         }},
        {"every stone past the fourth sets step 7 again",
         [&] {
             // The counter is driven directly, without naming a stone: four calls reach the total
             // that sets step 7, and 1.4 seconds are past the 1.25 after which step 8 follows.
             for (int i = 0; i < 4; ++i) chapter->CheckNumberOfStonesAttached();
             Run(1.4f);
             // A failed ASSERT returns from this lambda only. The loop below still checks the log
             // and goes on to the next case.
             ASSERT_EQ(chapter->step, 8);
             chapter->AttachWoodStone();
             Run(kStepDt);
             EXPECT_EQ(chapter->step, 7);
             EXPECT_EQ(chapter->numberOfStonesAttached, 5);
         }},
        {"out of the pool before the water stone keeps the suit on",
         [&] {
             // The water stone is never taken here, so leaving the pool must change nothing about
             // the suit.
             chapter->WearDivingsuit();
             Run(3);
             chapter->GetOutSwimmingPool(&Find("Points/R1")->GetTransform());
             Run(kStepDt);
             EXPECT_TRUE(ShownSelf("Suit"));
             EXPECT_FALSE(ShownSelf("DeadZone"));
             EXPECT_FALSE(ShownSelf("Player/Hands/Remote"));
         }},
        {"the suit taken off before the drone's engine gives back only the walking buttons",
         [&] {
             // No battery has been found, so the drone's engine is not running. The walkthrough
             // takes the same way out with the engine on and gets the drone buttons back.
             chapter->WearDivingsuit();
             Run(3);
             chapter->TakeWaterStone();
             chapter->GetOutSwimmingPool(&Find("Points/R1")->GetTransform());
             Run(4.1f);
             EXPECT_FALSE(ShownSelf("Suit"));
             EXPECT_TRUE(ShownSelf("Canvas/Controls/Walk/Jump"));
             EXPECT_FALSE(ShownSelf("Canvas/Controls/Walk/Drone"));
             EXPECT_FALSE(ShownSelf("Canvas/Controls/Walk/Teleport"));
         }},
        {"leaving the light room before the reveal does nothing",
         [&] {
             // The position is taken before the call, so the check shows that Brakka was neither
             // revealed nor moved.
             const Vector3 at = brakka->GetTransform().Position();
             chapter->GetOutLightRoom();
             Run(1);
             EXPECT_FALSE(ShownSelf("Brakka"));
             ExpectNear(brakka->GetTransform().Position(), at);
             EXPECT_EQ(Music(), "track0");
         }},
        {"a death during the reveal stops the timed chain",
         [&] {
             chapter->TakeLightStone();
             Run(1.1f);
             ASSERT_EQ(chapter->step, 4);
             // The death falls in step 4. The 4 seconds after it go well past the moment step 5
             // would have come, three seconds into the reveal, so a chain still running would
             // show.
             player->IsDie(0);
             Run(4);
             EXPECT_EQ(chapter->step, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadChapter(true);
        Run(2.1f);
        c.run();
        EXPECT_FALSE(log.HasErrors()) << log.Dump();
        EXPECT_FALSE(log.Contains("", engine::LogLevel::Warning)) << log.Dump();
    }
}

}  // namespace
