/*
 * Checks the help that the third chapter gives by advertisement, gift or revive, and that no help
 * is given twice. Rewards go in by method name and take effect a frame or two later, so frames are
 * run before the result is read. Where something must not repeat, the test first undoes its
 * visible trace by hand and then triggers it again. The revive tests kill the player in different
 * situations and check where the player, the characters and the step end up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/ScourellaControl.h"
#include "characters/VarnholtControl.h"
#include "core/controls/InputControl.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "tests/chapters/chapter3/Chapter3Scene.h"
#include "ui/PopUpChapter.h"
#include "world/games/NoteLane.h"
#include "world/games/RhythmGame.h"
#include "world/locks/NumberRotateLock.h"

using namespace chapter3_test;

namespace {

constexpr const char* kStick = "Rig/Canvas/Controls/Stick";

// True only when no wheel collider is disabled, so a false result needs just one dead wheel. An
// empty list would count as live; the check for false before the fifth gift rules that out.
bool WheelsLive(game::ObjectChapter3& objects) {
    for (const auto& c : objects.numberRotateLock->m_colliders)
        if (!c->Enabled()) return false;
    return true;
}

TEST_F(Chapter3Scene, TheFifthGiftOpensTheWheelLockOnceAndLaterGiftsOnlySpeak) {
    Seconds(5.2f);
    // Four of the five receivers, called without a frame in between. The order plays no part in
    // the result: what counts is that Quillomena's gift is the fifth.
    const std::function<void()> givers[] = {[&] { chapter->SugeonTakeGift(); }, [&] { chapter->WozzleTakeGift(); },
                                            [&] { chapter->MirrockTakeGift(); }, [&] { chapter->VarnholtTakeGift(); }};
    for (const auto& give : givers) give();
    EXPECT_FALSE(WheelsLive(*objects));
    EXPECT_FALSE(Lit(17));
    chapter->QuillomenaTakeGift();
    EXPECT_TRUE(WheelsLive(*objects));
    // The lock's four highlights, 17 to 20.
    for (int h = 17; h <= 20; ++h) EXPECT_TRUE(Lit(h));
    EXPECT_EQ(Offer(), "4/H18/CB7/Callback3");
    // A sixth gift repeats none of it.
    chapter->popUpChapter->callback = "Callback0";
    // Light and callback are altered by hand first, so a second run of the fifth gift's effects
    // would be noticed.
    engine::At(objects->highlightEffects, 17)->SetEnabled(false);
    chapter->SugeonTakeGift();
    EXPECT_EQ(chapter->popUpChapter->callback, "Callback0");
    EXPECT_FALSE(Lit(17));
    // The counter goes on past five, so the unlocking belongs to the count of five itself and not
    // to all counts from five up.
    EXPECT_EQ(chapter->indexNpcTakeGift, 6);
}

TEST_F(Chapter3Scene, EachRewardGivesItsHelp) {
    struct Case {
        const char* reward;
        std::function<bool(Chapter3Scene&)> given;
    };
    const Case cases[] = {
        {"Callback0", [](Chapter3Scene& s) { return s.player->inputControl->isSprint; }},
        {"Callback1",
         [](Chapter3Scene& s) {
             // Only the highlights 1 to 10 become visible through walls; their neighbours 0 and 11
             // must keep the plain mode, which checks both ends of the range.
             auto& h = s.objects->highlightEffects;
             for (int i = 1; i <= 10; ++i)
                 if (engine::At(h, i)->mode != engine::OutlineMode::SeeThrough) return false;
             return engine::At(h, 0)->mode == engine::OutlineMode::Visible &&
                    engine::At(h, 11)->mode == engine::OutlineMode::Visible;
         }},
        {"Callback2",
         [](Chapter3Scene& s) { return engine::At(s.objects->rhythmGame->noteLanes, 0)->speed == 200; }},
        {"Callback3",
         [](Chapter3Scene& s) { return s.Lit(21); }},
    };
    Seconds(5.2f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        // The help must be absent beforehand, otherwise the check after the reward would prove
        // nothing. The cases can share a scene because they read different things: sprint,
        // outlines, note speed and a light.
        EXPECT_FALSE(c.given(*this));
        hints->CallBack(c.reward);
        Frames(2);
        EXPECT_TRUE(c.given(*this));
    }
}

TEST_F(Chapter3Scene, TheLockRewardAfterTheLockWasSolvedByHandDoesNothing) {
    Seconds(5.2f);
    game::NumberRotateLock& lock = *objects->numberRotateLock;
    lock.OnActive(true);
    // A single turn of wheel 0 is enough to open the lock here; it takes effect within the 1.1 s
    // that follow.
    lock.RotateNumber(0);
    Seconds(1.1f);
    ASSERT_TRUE(Lit(21));  // opened: the storage room's camera lit
    // Put out by hand, so that a reward opening the lock a second time would light it again.
    engine::At(objects->highlightEffects, 21)->SetEnabled(false);
    hints->CallBack("Callback3");
    Frames(2);
    EXPECT_FALSE(Lit(21));
}

// A lost piano game: the lawman kills the player; the revive undoes the piano's pause of the
// offers and its hidden controls, but the objective stays hidden until the piano is won.
TEST_F(Chapter3Scene, ALostPianoGameKillsThePlayerAndTheReviveUndoesIt) {
    Seconds(5.2f);
    // Point 0 selects the handler that puts both the player and Varnholt back, as the positions at
    // the end show.
    chapter->pointManager->SetReSpawnPoint(0);
    chapter->PlayPiano();
    Frames();
    Find("PianoGame")->SetActive(false);  // as the game's defeat closes it
    chapter->PlayPianoDefeat();
    // Brackets the kill at about two seconds: alive at 1.9 s, dead at 2.1 s.
    Seconds(1.9f);
    EXPECT_FALSE(player->isDie);
    Seconds(0.2f);
    EXPECT_TRUE(player->isDie);
    EXPECT_FALSE(chapter->popUpChapter->canDisPlayPopUp);
    Revive();
    Frames(2);
    EXPECT_FALSE(player->isDie);
    EXPECT_TRUE(chapter->popUpChapter->canDisPlayPopUp);
    EXPECT_TRUE(Shown(kStick));
    EXPECT_FALSE(Shown("Rig/Canvas/HUD/Objective"));
    EXPECT_LT(engine::Vector3::Distance(At("Varnholt"), At("VarnholtMarks/W0")), 1e-3f);
    EXPECT_LT(engine::Vector3::Distance(BodyAt(), At("Points/R0")), 0.2f);
}

TEST_F(Chapter3Scene, RespawnHandlersReturnThePlayerAndReplayTheThreatOnlyWhileItCounts) {
    struct Case {
        const char* name;
        int respawn;
        // For a plain return no step is set, and the step read just before the death is compared
        // instead.
        int stepBefore;  // 0: none set
        bool dieDuringChase;
        int stepAfter;
    };
    const Case cases[] = {
        {"a plain return", 1, 0, false, 0},
        {"killed in the chase", 2, 12, true, 12},
        {"after the chase", 2, 13, false, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has already set up the scene for the first case; later cases rebuild it so
        // that no chase or darkness carries over.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        Seconds(5.2f);
        if (c.stepBefore) GoTo(c.stepBefore);
        // Long enough for the chase to have begun, since it starts within 9.7 s of step 12.
        if (c.dieDuringChase) Seconds(9.7f);
        const int stepsBefore = chapter->step;
        chapter->pointManager->SetReSpawnPoint(c.respawn);
        player->IsDie(0);
        Frames();
        Revive();
        Frames(2);
        EXPECT_LT(engine::Vector3::Distance(BodyAt(), At("Points/R" + std::to_string(c.respawn))), 0.2f);
        // Step 13 moves on to 14 by itself after about 3 s, but only a few frames pass here, so 13
        // is still expected.
        EXPECT_EQ(chapter->step, c.stepAfter ? c.stepAfter : stepsBefore);
        if (c.stepAfter == 12) {
            EXPECT_FALSE(Shown(kStick));  // the threat replays from its start
        }
    }
}

// Killed by something else while Scourella chases: her chase ends before she is placed again, so
// she stands on her waypoint until the replayed threat sends her off.
TEST_F(Chapter3Scene, AChaseOutlivingAnotherDeathEndsBeforeScourellaIsPlacedAgain) {
    Seconds(5.2f);
    GoTo(12);
    // Well into the chase, which starts within 9.7 s; the assertion after it makes sure the death
    // really interrupts one.
    Seconds(10.5f);
    game::ScourellaControl& scourella = *chapter->scourellaControl;
    ASSERT_TRUE(scourella.isChase);
    player->IsDie(0);
    Seconds(0.5f);
    Revive();
    Frames(2);
    // The replayed threat lasts over nine seconds before she runs, so after two she must still be
    // on her mark. A chase left running would have carried her away by now.
    Seconds(2);
    EXPECT_LT(engine::Vector3::Distance(At("Scourella"), At("ScourellaMarks/W0")), 1e-3f);
    EXPECT_EQ(scourella.animator->GetFloat("Forward"), 0);
    EXPECT_TRUE(scourella.canKillPLayer);
}

}  // namespace
