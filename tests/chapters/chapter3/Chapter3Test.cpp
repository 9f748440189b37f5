/*
 * Walks the third chapter from its opening to the complete screen and checks the counting of the
 * music pieces. The walkthrough is one long run on one scene: its blocks depend on the state left
 * by the block before, so their order matters. A block starts a step or calls the handler a scene
 * event would call, then lets simulated time pass until the chapter moves on by itself. Time is
 * counted in frames of 0.02 s, and the checks on either side of a change pin down when it happens.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.h"
#include "characters/NpcControl.h"
#include "characters/ScourellaControl.h"
#include "characters/VarnholtControl.h"
#include "core/controls/CameraControl.h"
#include "platform/Prefs.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "tests/chapters/chapter3/Chapter3Scene.h"
#include "ui/Conversation.h"
#include "ui/PopUpChapter.h"
#include "ui/UIManager.h"
#include "world/games/RhythmGame.h"
#include "world/items/Gift.h"
#include "world/items/NpcTakeGift.h"
#include "world/locks/NumberRotateLock.h"

using namespace chapter3_test;

namespace {

// The joystick on the canvas serves as the sign that the player has control: it is hidden during
// cut-scenes and shown again after them.
constexpr const char* kStick = "Rig/Canvas/Controls/Stick";

TEST_F(Chapter3Scene, TheOpeningRidesTheLiftAndGivesControlAfterFiveSeconds) {
    EXPECT_EQ(engine::Prefs::GetInt("Chapter3"), 10);
    // Offer joins sprite index, title, button text and callback name: sprite 0, title H14, button
    // text CB0, method Callback0.
    EXPECT_EQ(Offer(), "0/H14/CB0/Callback0");
    EXPECT_FALSE(Shown(kStick));
    EXPECT_TRUE(chapter->popUpChapter->Enabled());
    Seconds(2.5f);
    EXPECT_EQ(chapter->step, 1);  // the lift has arrived
    EXPECT_FALSE(Shown(kStick));
    // 2.5 s and 2.6 s are 125 and 130 frames, so the controls are looked for 5.1 s after the scene
    // has settled.
    Seconds(2.6f);
    EXPECT_TRUE(Shown(kStick));
    EXPECT_FALSE(Shown("Rig/Canvas/Black"));
}

// Each step with what it leaves behind, in the chapter's order; timed chains move on by themselves.
TEST_F(Chapter3Scene, TheWalkthroughStepByStep) {
    // Lets the opening finish first; its own timed changes to the step and the controls would
    // otherwise mix with the steps set below.
    Seconds(5.2f);
    {
        SCOPED_TRACE("steps 2 to 4: Mirrock's walk and his four lines");
        GoTo(2);
        EXPECT_FALSE(Shown(kStick));
        EXPECT_TRUE(chapter->mirrockControl->IsWalking());
        // No step is set from here to the end of the block: the walk leads to step 3 and the lines
        // to step 4 on their own timers.
        Seconds(6.1f);
        EXPECT_EQ(chapter->step, 3);
        Seconds(9.6f);
        EXPECT_EQ(chapter->step, 4);
        EXPECT_TRUE(Shown(kStick));
    }
    {
        SCOPED_TRACE("step 5: the music pieces");
        GoTo(5);
        EXPECT_TRUE(Shown("Pieces/P0"));
        EXPECT_TRUE(Shown("Pieces/P9"));
        EXPECT_EQ(Offer(), "1/H15/CB4/Callback1");
    }
    {
        SCOPED_TRACE("the puzzle: step 6 once the camera is home, step 7 three seconds later");
        // The handler sends the camera to Points/T0, and the checks below wait 1.1 s for it to
        // arrive. The player has no controls meanwhile.
        chapter->PlayPieceTogether();
        Seconds(1.1f);
        EXPECT_FALSE(Shown(kStick));
        EXPECT_LT(engine::Vector3::Distance(player->playerController->cameracontrol->GetTransform().Position(), At("Points/T0")), 1e-3f);
        chapter->FinishPieceTogether();
        // The camera needs about one second to get home: at 0.9 s the step is still 5, at 1.1 s it
        // is 6.
        Seconds(0.9f);
        EXPECT_EQ(chapter->step, 5);
        Seconds(0.2f);
        EXPECT_EQ(chapter->step, 6);
        EXPECT_TRUE(Shown(kStick));
        EXPECT_EQ(Offer(), "2/H16/CB6/Callback2");
        EXPECT_FALSE(Shown("Piano"));
        Seconds(3.1f);
        EXPECT_EQ(chapter->step, 7);
        EXPECT_TRUE(Shown("Piano"));
        EXPECT_TRUE(Lit(11));
    }
    {
        SCOPED_TRACE("the piano won: step 8 once the camera is home, step 9 three seconds later");
        chapter->PlayPiano();
        Frames();
        EXPECT_TRUE(Shown("PianoGame"));
        // Opening the piano pauses the offers and hides the objective. FinishPiano frees the
        // offers at once, while the objective returns only with step 8.
        EXPECT_FALSE(chapter->popUpChapter->canDisPlayPopUp);
        EXPECT_FALSE(Shown("Rig/Canvas/HUD/Objective"));
        Find("PianoGame")->SetActive(false);  // as the game's success closes it
        chapter->FinishPiano();
        EXPECT_TRUE(chapter->popUpChapter->canDisPlayPopUp);
        // Brackets a return of about half a second: step 7 at 0.4 s, step 8 at 0.6 s.
        Seconds(0.4f);
        EXPECT_EQ(chapter->step, 7);
        Seconds(0.2f);
        EXPECT_EQ(chapter->step, 8);
        EXPECT_TRUE(Shown("Rig/Canvas/HUD/Objective"));
        EXPECT_EQ(Offer(), "3/H17/CB0/Callback0");
        Seconds(3.1f);
        EXPECT_EQ(chapter->step, 9);
        EXPECT_TRUE(Shown("QuillomenaSensor"));
        EXPECT_FALSE(chapter->mirrockControl->agent->Enabled());
    }
    {
        SCOPED_TRACE("step 10: the gifts and their receivers");
        GoTo(10);
        for (int i = 0; i < 5; ++i) {
            // Gift i has highlight 12 + i, so the five gifts use highlights 12 to 16.
            EXPECT_TRUE(Lit(12 + i));
            EXPECT_TRUE(engine::At(objects->gifts, i)->m_collider->GetObject().ActiveInHierarchy());
            EXPECT_TRUE(engine::At(objects->npcTakeGifts, i)->m_collider->GetObject().ActiveInHierarchy());
        }
    }
    {
        SCOPED_TRACE("step 11: the photo, the player placed after it, the hall door opened");
        GoTo(11);
        Seconds(3.4f);
        EXPECT_LT(engine::Vector3::Distance(BodyAt(), At("Points/T3")), 0.2f);
        Seconds(5.2f);
        EXPECT_EQ(Offer(), "5/H19/CB0/Callback0");
        EXPECT_TRUE(Shown(kStick));
    }
    {
        SCOPED_TRACE("step 12: the threat, then the chase");
        GoTo(12);
        // From this step a death leads to respawn point 2, the one whose handler can replay the
        // threat.
        EXPECT_EQ(chapter->pointManager->indexRespawnPoint, 2);
        EXPECT_FALSE(Shown(kStick));
        // The chase starts between 9.3 s and 9.7 s after the step; the controls are back by then,
        // so the player can run.
        Seconds(9.3f);
        EXPECT_FALSE(chapter->scourellaControl->isChase);
        Seconds(0.4f);
        EXPECT_TRUE(chapter->scourellaControl->isChase);
        EXPECT_TRUE(Shown(kStick));
    }
    {
        SCOPED_TRACE("steps 13 and 14: Scourella leaves, the light goes out for good");
        GoTo(13);
        // Her power to kill goes off at once, before she has left, so the player cannot die while
        // the controls are hidden.
        EXPECT_FALSE(chapter->scourellaControl->canKillPLayer);
        EXPECT_FALSE(Shown(kStick));
        Seconds(3.1f);
        EXPECT_EQ(chapter->step, 14);
        // Flat mode lights the scene with one ambient colour, which is why a single colour read
        // below tells how dark it is.
        EXPECT_EQ(engine::RenderSettings::AmbientMode(), engine::AmbientLightMode::Flat);
        Seconds(3.2f);
        const engine::Color dark = engine::RenderSettings::AmbientLight();
        EXPECT_EQ(dark.r, 0);
        EXPECT_EQ(dark.g, 0);
    }
    {
        SCOPED_TRACE("step 15: the way out");
        GoTo(15);
        EXPECT_FALSE(Shown("Scourella"));
        EXPECT_EQ(chapter->pointManager->indexTeleport, 6);
        EXPECT_EQ(Offer(), "6/H20/CB0/Callback0");
        EXPECT_TRUE(Shown(kStick));
        // Nothing brings the light back.
        EXPECT_EQ(engine::RenderSettings::AmbientLight().r, 0);
    }
    {
        SCOPED_TRACE("step 16: the closing cut-scene and the complete screen");
        GoTo(16);
        Seconds(8.1f);
        // The log is not cleared during the walkthrough, so this also shows that no earlier step
        // mentioned Chapter4. The entry has to appear between 8.1 s and 14.1 s of the closing.
        EXPECT_FALSE(log.Contains("Chapter4"));
        Seconds(6);
        EXPECT_TRUE(log.Contains("Chapter4"));
    }
}

// The count runs through all cases on one scene: 5 calls, then 1, 3 and 1 more. The sixth piece
// brings a line, the tenth lights the table and replaces the offer.
TEST_F(Chapter3Scene, MusicPiecesCountToTenAndNoFurther) {
    struct Case {
        int pieces;
        // Stays true after the sixth piece, because the conversation keeps its last key: CC307 is
        // still there at nine and ten.
        bool sixthLine;
        bool tableLit;
        const char* offer;
    };
    const Case cases[] = {
        {5, false, false, "1/H15/CB4/Callback1"},
        {6, true, false, "1/H15/CB4/Callback1"},
        {9, true, false, "1/H15/CB4/Callback1"},
        {10, true, true, "1/H15/CB0/Callback0"},
    };
    GoTo(5);
    Seconds(10);  // the lines before have played
    int found = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        while (found < c.pieces) {
            chapter->FindPieceMusic();
            ++found;
        }
        Seconds(0.4f);
        EXPECT_EQ(chapter->uiManager->conversation->key == "CC307", c.sixthLine);
        EXPECT_EQ(Lit(0), c.tableLit);
        EXPECT_EQ(Offer(), c.offer);
    }
    // An eleventh piece changes nothing: another offer set since then stays.
    chapter->popUpChapter->callback = "Callback2";
    // The light is put out and the callback replaced by hand, so a repeat of the tenth piece's
    // effects would show in both.
    engine::At(objects->highlightEffects, 0)->SetEnabled(false);
    chapter->FindPieceMusic();
    EXPECT_EQ(chapter->popUpChapter->callback, "Callback2");
    EXPECT_FALSE(Lit(0));
}

}  // namespace
