/*
 * Drives the chapter through the two ways an advertisement pays out: a reward run by its method
 * name, and a revive after death. The tests share one fixture, whose Begin starts a fresh chapter
 * and hooks a counter to the keypad before a case touches anything. From there a case brings the
 * chapter to a step, triggers the reward or the death, lets game time run, and reads the step, the
 * lights, the music and the log. Waits are checked on both sides of the expected moment, so an
 * early or doubled step change shows as well as a late one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/controls/InputControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Outline.h"
#include "platform/render/TextMesh.h"
#include "tests/chapters/chapter2/Chapter2Scene.h"
#include "world/locks/NumberLock.h"

using namespace chapter2_test;
using engine::Vector3;

namespace {

// The helpers are public because the lambdas in the case table reach them through a
// Chapter2RewardsTest reference. C++ would refuse protected members on that path, since the
// lambdas live in a class derived from this one; log is republished for the same reason.
class Chapter2RewardsTest : public Chapter2Scene {
public:
    using EngineFixture::log;

    // Sound and music are switched on here, before Begin starts a chapter, so the chapter already
    // finds both flags set when it comes up.
    void SetUp() override {
        Chapter2Scene::SetUp();
        engine::Prefs::SetInt(game::Constant::isSound, 1);
        engine::Prefs::SetInt(game::Constant::isMusic, 1);
    }
    // Each case on a fresh chapter at step 1.
    void Begin() {
        StartChapter();
        // The offers come every 30 s and stop time; these cases decline them all.
        chapter->popUpChapter->CanDisplayPopUp(false);
        ToStepOne();
        // A new chapter brings a new keypad, so the pointer, the count and the listener are
        // renewed together. A pointer kept from the case before would refer to the old scene.
        lock = objects->numberLock.Get();
        successes = 0;
        lock->success.AddListener([this] { ++successes; });
    }
    // A reward runs by name one frame after the advertisement grants it.
    void Reward(const std::string& name) {
        chapter->popUpChapter->CallBack(name);
        Run(kFrame);
    }
    void Press(const std::string& digits) {
        // CheckPassword takes one key at a time, so "213" goes in as "2", "1", "3", with no frame
        // run in between.
        for (char d : digits) lock->CheckPassword(std::string(1, d));
    }
    // Keys are counted from 1 and the effects from 0: digit 2 reads highlightEffects[1]. The digit
    // must be at least 1.
    bool Lit(int digit) { return lock->highlightEffects[digit - 1]->Enabled(); }
    std::string Music() {
        // With no clip set the result is an empty string, so a comparison with a track name fails
        // cleanly instead of reading through a null clip.
        const auto& clip = game::AudioManager::ins->musicAudio->Clip();
        return clip ? clip->Name() : std::string();
    }
    // The death screen's paid revive, as its advertisement's reward runs it.
    void DieAndRevive(int respawnIndex) {
        // The respawn index has to be in place before RespawmManager runs, because it picks which
        // Revive method is called by name.
        chapter->pointManager->SetReSpawnPoint(respawnIndex);
        player->IsDie(0);
        Run(0.1f);
        chapter->reviveManager->RespawmManager();
        game::UIManager::ins->deadUI->SetActive(false);
        // Back to normal speed before the next frame, so the waits that callers add afterwards
        // really advance the chapter.
        engine::Time::SetTimeScale(1);
        Run(kFrame);
    }

    game::NumberLock* lock = nullptr;
    int successes = 0;
};

TEST_F(Chapter2RewardsTest, TheSprintAndTheKeypadHint) {
    // Announced before the loop because the last case asks for Callback1, a method name the
    // chapter's component lacks.
    ExpectFailure("Trying to Invoke method: PopUpChapter2.Callback1 couldn't be called");
    struct Case {
        const char* name;
        // May be null when a case needs no preparation; the loop tests it before calling.
        std::function<void(Chapter2RewardsTest&)> before;
        const char* reward;
        std::function<void(Chapter2RewardsTest&)> expect;
    };
    const Case cases[] = {
        {"the sprint", nullptr, "Callback0",
         [](Chapter2RewardsTest& t) { EXPECT_TRUE(t.player->inputControl->isSprint); }},
        {"the hint restarts the entry and lights the code's first key",
         [](Chapter2RewardsTest& t) { t.Press("2"); }, "Callback2",
         [](Chapter2RewardsTest& t) {
             // The "2" typed earlier is wiped: the display is back to dashes and the index to 0.
             // The code is 213, so key 2 lights first, and pressing it moves the light to key 1.
             EXPECT_EQ(t.lock->passwordDisplayed->text, "---");
             EXPECT_EQ(t.lock->index, 0);
             EXPECT_TRUE(t.Lit(2));
             EXPECT_FALSE(t.Lit(1) || t.Lit(3));
             t.Press("2");
             EXPECT_TRUE(t.Lit(1)) << "then the next key";
             EXPECT_FALSE(t.Lit(2));
             EXPECT_EQ(t.successes, 0);
         }},
        {"the hint on a solved keypad leaves it solved",
         [](Chapter2RewardsTest& t) {
             t.Press("213");
             ASSERT_EQ(t.successes, 1);
         },
         "Callback2",
         [](Chapter2RewardsTest& t) {
             EXPECT_EQ(t.successes, 1) << "no second success";
             EXPECT_EQ(t.lock->passwordDisplayed->text, "213");
             EXPECT_FALSE(t.lock->canEnter);
             EXPECT_FALSE(t.Lit(1) || t.Lit(2) || t.Lit(3));
             // Step 11 is where the chapter stands once the keypad is solved; the hint must not
             // replay the solution and set it again.
             EXPECT_EQ(t.chapter->step, 11) << "the chapter is not sent back";
         }},
        {"a reward the chapter lacks only logs", nullptr, "Callback1",
         [](Chapter2RewardsTest& t) {
             EXPECT_TRUE(t.log.Contains("Callback1")) << t.log.Dump();
             EXPECT_FALSE(t.player->inputControl->isSprint);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        if (c.before) c.before(*this);
        Run(kFrame);
        // Cleared after the preparation, so whatever the log holds when expect runs was written by
        // the reward itself.
        log.Clear();
        Reward(c.reward);
        c.expect(*this);
    }
}

TEST_F(Chapter2RewardsTest, RespawnsPutThePlayerBackAndLeaveTheStep) {
    ExpectFailure("Trying to Invoke method: ReviveChapter2.Revive2 couldn't be called");
    struct Case {
        const char* name;
        int index;
        const char* point;  // empty: no handler, the player stays
        // Stays at 8 both for Revive1 and for the index without a handler, so 8 is what the
        // chapter holds at step 10; only Revive0 changes it, to 1.
        int teleportAfter;
    };
    const Case cases[] = {
        {"Revive0 in the laser room leaves its teleport point", 0, "Points/R0", 1},
        {"Revive1 keeps the laser room's teleport point", 1, "Points/R1", 8},
        {"no handler for index 2", 2, "", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        RunStep(10);
        const Vector3 before = Body().Position();
        // Music is requested again before the death, so that finding "track0" afterwards speaks
        // for the revive handler.
        game::AudioManager::ins->PlayMusic(1, 1);
        log.Clear();
        DieAndRevive(c.index);
        EXPECT_FALSE(player->isDie);
        EXPECT_EQ(chapter->step, 10);
        EXPECT_EQ(chapter->pointManager->indexTeleport, c.teleportAfter);
        if (*c.point) {
            EXPECT_LT(Vector3::Distance(Body().Position(), Find(c.point)->GetTransform().Position()), 0.1f);
            EXPECT_EQ(Music(), "track0");
        } else {
            EXPECT_LT(Vector3::Distance(Body().Position(), before), 0.1f);
            EXPECT_TRUE(log.Contains("Revive2")) << log.Dump();
        }
    }
}

// A death during step 5's nine-second wait must not leave the chapter at step 5 for good.
TEST_F(Chapter2RewardsTest, ADeathDuringStepFivesWaitStillReachesStepSix) {
    struct Case {
        const char* name;
        float dieAt;  // seconds into step 5; below 0: dead when it starts
        float deadFor;
        float sixAt;  // seconds after the revive
    };
    // In the first two cases the wait ends or begins while the player is dead (8 + 3 = 11 s, past
    // the ninth), so a whole new wait counts from the revive. In the third the first wait is still
    // running: revived about 3.1 s in, 5.9 s remain.
    const Case cases[] = {
        {"dead at the end of the wait", 8, 3, game::Chapter2::kStepFiveWait},
        {"dead when step 5 starts", -1, 2, game::Chapter2::kStepFiveWait},
        {"died and revived within the wait", 2, 1, 9 - 3.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        RunStep(4);
        // An open rating screen would hold time still, and the wait of step 5 could not elapse.
        CloseRate();
        if (c.dieAt < 0) player->IsDie(100);
        RunStep(5);
        if (c.dieAt >= 0) {
            Run(c.dieAt);
            player->IsDie(100);  // the death screen comes later, time runs on
        }
        Run(c.deadFor);
        EXPECT_EQ(chapter->step, 5);
        chapter->reviveManager->RespawmManager();
        Run(kFrame);
        // Brackets the change: still step 5 at 0.2 s before the expected moment, step 6 at 0.1 s
        // after it.
        Run(c.sixAt - 0.2f);
        EXPECT_EQ(chapter->step, 5);
        Run(0.3f);
        EXPECT_EQ(chapter->step, 6);
        // One more full wait and a second on top: a leftover first timer running beside the new
        // one would have moved the chapter on again by then.
        Run(game::Chapter2::kStepFiveWait + 1);
        EXPECT_EQ(chapter->step, 6) << "one step on, not two";
    }
}

// The revive restarts the wait only for a chapter at step 5. Here it is at 7, and outlasting the
// wait by a second must leave it there.
TEST_F(Chapter2RewardsTest, ARespawnAwayFromStepFiveStartsNoWait) {
    Begin();
    RunStep(7);
    DieAndRevive(1);
    Run(game::Chapter2::kStepFiveWait + 1);
    EXPECT_EQ(chapter->step, 7);
}

}  // namespace

namespace {

TEST_F(Chapter2RewardsTest, ARevivalDuringTheSurgeryLetsItRunToItsEnd) {
    Begin();
    RunStep(8);
    RunStep(9);
    Run(5);
    DieAndRevive(1);
    EXPECT_EQ(chapter->step, 9);
    // With the 5 s before the death and the 0.1 s inside DieAndRevive this makes about 18.3 s of
    // stepping, enough for the cut-scene to end although the player died during it.
    Run(13.2f);
    EXPECT_TRUE(log.Contains("chapter 2: the surgery cut-scene is over")) << log.Dump();
    EXPECT_EQ(chapter->ScourellaAnimator->GetInteger(game::Constant::ActionType), 2);
    EXPECT_TRUE(Shown("Rig/Canvas/Controls"));
}

}  // namespace
