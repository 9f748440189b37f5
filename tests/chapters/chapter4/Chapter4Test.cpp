// Chapter 4 walked through on its bundled scene: each step run as its scene event would run it,
// with what the player, the friends, the alien, the creature and the giant show at each one.
#include <gtest/gtest.h>

#include <string>

#include "characters/AlienControl.h"
#include "characters/BrakkaControl.h"
#include "characters/BrakkaGiantControl.h"
#include "characters/GunSystemManager.h"
#include "characters/NpcControl.h"
#include "characters/TrapToAlien.h"
#include "characters/WozzleControl.h"
#include "common/Constant.h"
#include "core/player/DroneController.h"
#include "platform/Object.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "tests/chapters/chapter4/Chapter4Scene.h"
#include "ui/PopUpChapter.h"
#include "ui/UIManager.h"
#include "world/breakables/Broken.h"

namespace {

using chapter4_test::Chapter4Scene;
using engine::Vector3;

// Adds shorthands for what the fourth chapter's tests read again and again: distances, broken
// pieces, the offer's title and the friend who walks ahead.
class Chapter4Test : public Chapter4Scene {
protected:
    float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // A breakable counts as broken once none of its pieces is kinematic, which means physics moves
    // them all. One piece still held makes the result false; a list without pieces would give
    // true.
    bool Dynamic(const game::Broken& broken) {
        for (const auto& piece : broken.rigidbodies)
            if (piece->isKinematic) return false;
        return true;
    }
    // Only the title, such as "H21", and by reference: it shows the offer as it is at the moment
    // of reading.
    const std::string& Offer() { return Chapter().popUpChapter->title; }
    // The rating pop-up stops time; the player closes it.
    void CloseRate() {
        // A failed assertion leaves only this helper, not the test that called it. The frame after
        // closing lets the game run on before the caller measures time.
        ASSERT_TRUE(Shown("Rig/Canvas/Rate"));
        game::UIManager::ins->OnRate(false);
        Frames(1);
    }
    game::NpcControl& Wozzle() { return *Chapter().wozzleControl; }
};

// One run through all the steps on one scene, so each block relies on what the one before has
// left. Steps that a scene event starts are set by hand; those that follow from a timer are
// awaited with a limit.
TEST_F(Chapter4Test, TheChapterFromTheFloorToTheFinalPanel) {
    ASSERT_FALSE(log.HasErrors()) << log.Dump();
    game::Chapter4& chapter = Chapter();
    {
        SCOPED_TRACE("lying on the floor");
        EXPECT_EQ(engine::Prefs::GetInt("Chapter4"), 10);
        EXPECT_NEAR(Camera().LocalPosition().y, 1.5f, 1e-4f);
        // Pitch turns angles above 180 into negative ones, so 350 would read as -10; the player
        // lying down looks at 60.
        EXPECT_NEAR(Pitch(), 60, 0.01f);
        EXPECT_FALSE(ControlsShown());
        EXPECT_FALSE(Walker().canControl);
        EXPECT_TRUE(Wozzle().animator->GetBool(game::Constant::IsSit));
        EXPECT_FALSE(Shown("Rig/Canvas/Controls/PlayerPanel/Drone"));
        EXPECT_EQ(Offer(), "H21");
        EXPECT_TRUE(chapter.popUpChapter->Enabled());
    }
    {
        SCOPED_TRACE("step 1: the look is free, the body is not");
        // Awaited, not set: the wake-up leads here on its own. ReachStep runs two more frames, so
        // the step's own effects are in place.
        ASSERT_TRUE(ReachStep(1, 4.5f));
        EXPECT_TRUE(ControlsShown());
        EXPECT_FALSE(Walker().canControl);
        Seconds(8.5f);
        EXPECT_LT(Distance(At("Remote").Position(), At("Cell/RemoteSpot").Position()), 0.01f)
            << "Wozzle kicked the remote to the player";
    }
    {
        SCOPED_TRACE("steps 2 and 3: the drone, then standing up");
        SetStep(2);
        EXPECT_TRUE(Shown("Rig/Canvas/Controls/PlayerPanel/Drone"));
        SetStep(3);
        EXPECT_LT(Distance(ThePlayer().droneController->GetTransform().Position(), At("Points/Tele1").Position()), 0.05f);
        EXPECT_FALSE(ControlsShown());
        // The first two breakables burst about a second in. The first has also left its parent, so
        // its pieces no longer follow the object they belonged to.
        Seconds(1.1f);
        EXPECT_EQ(engine::At(Objects().brokens, 0)->GetTransform().Parent(), nullptr);
        EXPECT_TRUE(Dynamic(*engine::At(Objects().brokens, 0)));
        EXPECT_TRUE(Dynamic(*engine::At(Objects().brokens, 1)));
        Seconds(2.5f);
        EXPECT_TRUE(ControlsShown());
        EXPECT_FALSE(Wozzle().animator->GetBool(game::Constant::IsSit));
        // The camera went from 1.5 on the floor up to the walker's own height, which marks the end
        // of standing up.
        EXPECT_NEAR(Camera().LocalPosition().y, Walker().height, 1e-3f);
        EXPECT_EQ(Offer(), "H22");
        ASSERT_TRUE(ReachStep(4, 3));
        EXPECT_TRUE(Wozzle().isRun);
    }
    {
        SCOPED_TRACE("steps 5 and 6: after Wozzle");
        SetStep(5);
        SetStep(6);
        EXPECT_EQ(Offer(), "H23");
        // The rating screen is open after step 6 and time stands still under it; unless it is
        // closed, the alien's timed entrance below would not proceed.
        CloseRate();
    }
    {
        SCOPED_TRACE("steps 7 to 9: the alien comes in, then chases");
        SetStep(7);
        EXPECT_TRUE(Shown("Alien"));
        EXPECT_FALSE(ControlsShown());
        ASSERT_TRUE(ReachStep(8, 5.5f));
        // Step 8 is the gap between entrance and chase: the alien is there but does not hunt until
        // step 9.
        EXPECT_FALSE(Chapter().alienControl->isChase);
        ASSERT_TRUE(ReachStep(9, 4));
        EXPECT_TRUE(Chapter().alienControl->isChase);
        EXPECT_TRUE(ControlsShown());
        // The lever fires the trap while the alien is in its zone.
        ASSERT_TRUE(Objects().trapToAlien->alienIsInside);
        // Works here because the alien stands in the trap's zone, which is asserted just before.
        Objects().trapToAlien->TrapAlien();
        Seconds(1.1f);
        EXPECT_FALSE(Shown("Alien"));
    }
    {
        SCOPED_TRACE("steps 10 to 13: the hammer");
        engine::Transform& hammer = At("HammerBay/Hammer");
        SetStep(10);
        EXPECT_EQ(Offer(), "H22");
        Seconds(7);
        // The hammer is read through the reference taken before step 10, so this shows that the
        // same object has travelled from its bay to Wozzle's hand.
        EXPECT_LT(Distance(hammer.Position(), At("Wozzle/Hand").Position()), 0.05f);
        SetStep(11);
        SetStep(12);
        ASSERT_TRUE(ReachStep(13, 2.5f));
        // The two barriers break one after the other: number 2 within 5.6 s, number 3 only within
        // the 8 s after that.
        Seconds(5.6f);
        EXPECT_TRUE(Dynamic(*engine::At(Objects().brokens, 2)));
        EXPECT_FALSE(Dynamic(*engine::At(Objects().brokens, 3)));
        Seconds(8);
        EXPECT_TRUE(Dynamic(*engine::At(Objects().brokens, 3)));
    }
    game::BrakkaControl& creature = *chapter.brakkaControl;
    {
        SCOPED_TRACE("step 14: walked into the creature's room, the cut-scene");
        SetStep(14);
        EXPECT_EQ(Offer(), "H24");
        EXPECT_FALSE(ControlsShown());
        // The cut-scene's clock runs from here: the player is placed by 3.1 s, the creature kneels
        // by 28.2 s and the controls are back by 33.8 s.
        Seconds(3.1f);
        EXPECT_LT(Distance(Body().Position(), At("Points/T1").Position()), 0.1f);
        EXPECT_FALSE(Wozzle().agent->Enabled());
        Seconds(25.1f);
        EXPECT_TRUE(creature.animator->GetBool(game::Constant::IsKneel));
        EXPECT_FALSE(ControlsShown());
        Seconds(5.6f);
        EXPECT_TRUE(ControlsShown());
        EXPECT_EQ(Offer(), "H25");
        Seconds(3);
        EXPECT_GT(creature.GetTransform().LocalScale().x, 1.5f) << "the creature grows";
    }
    {
        SCOPED_TRACE("step 15: out of the room before the ceiling falls");
        SetStep(15);
        EXPECT_TRUE(chapter.isGetOutRoom);
        // Closes the screen that step 15 brings up. With time stopped, the eight seconds below
        // would not reach the ceiling's fall.
        CloseRate();
        Seconds(8);
        EXPECT_FALSE(ThePlayer().isDie);
        // 2.8 is where the growing ends; at the earlier look it had only passed 1.5.
        EXPECT_NEAR(creature.GetTransform().LocalScale().x, 2.8f, 1e-3f);
    }
    game::BrakkaGiantControl& giant = *chapter.brakkaGiantControl;
    {
        SCOPED_TRACE("step 16: the giant's cut-scene and the fight");
        SetStep(16);
        EXPECT_EQ(chapter.popUpChapter->callback, "Callback1");
        Seconds(0.6f);
        EXPECT_TRUE(Shown("GiantHall/Giant"));
        Seconds(7);
        EXPECT_TRUE(Wozzle().animator->GetBool(game::Constant::IsCC));
        EXPECT_TRUE(chapter.mirrockControl->animator->GetBool(game::Constant::IsCC));
        EXPECT_FALSE(ControlsShown());
        // Together 13.1 s after the step: the friends' scene is over and the fight is handed to
        // the player.
        Seconds(5.5f);
        EXPECT_TRUE(ControlsShown());
        EXPECT_FALSE(giant.canRotate);
        Seconds(2.1f);
        EXPECT_FALSE(giant.canAttack) << "facing the player, the giant attacks at once";
        game::GunSystemManager& guns = *Objects().gunSystemManager;
        // Guns work in pairs: Petro and fire take the first of the giant's two points, water and
        // electricity the second, which ends the fight and leads to step 17.
        guns.PetroGun();
        guns.FireGun();
        // Polls frame by frame for up to 4 s, because the hit lands some time after the button.
        ASSERT_TRUE(Until([&] { return giant.Hp == 1; }, 4));
        EXPECT_FALSE(Shown("GiantHall/FireBarrels")) << "the fire took item group 0";
        guns.WaterGun();
        guns.ElectricGun();
        ASSERT_TRUE(ReachStep(17, 4)) << log.Dump();
        EXPECT_FALSE(guns.isFighting) << "the fight is over";
        EXPECT_FALSE(Shown("GiantHall/Cables"));
        EXPECT_FALSE(ThePlayer().isDie);
    }
    {
        SCOPED_TRACE("step 17: the giant sinks, the camera watches from outside");
        Seconds(2.1f);
        // Without a parent the camera does not follow the player's body. It is still free 10.6 s
        // in and is back on the body by 13.6 s, when the controls return.
        EXPECT_EQ(Camera().Parent(), nullptr);
        Seconds(8.5f);
        EXPECT_EQ(Camera().Parent(), nullptr);
        EXPECT_FALSE(ControlsShown());
        Seconds(3);
        EXPECT_EQ(Camera().Parent(), &Body());
        EXPECT_NEAR(giant.GetTransform().Position().y, -50, 1e-3f) << "50 units down from the floor";
        EXPECT_FALSE(Shown("GiantHall/Giant"));
        EXPECT_FALSE(Wozzle().animator->GetBool(game::Constant::IsCC));
        EXPECT_TRUE(ControlsShown());
    }
    {
        SCOPED_TRACE("step 18: the ending and the final panel");
        SetStep(18);
        EXPECT_FALSE(ControlsShown());
        Seconds(6.6f);
        EXPECT_TRUE(Shown("Rig/Canvas/Complete"));
        ASSERT_TRUE(Until([&] { return Shown("Rig/Canvas/Complete/Final"); }, 6));
        // The final panel stops time, so nothing in the scene moves on after it.
        EXPECT_EQ(engine::Time::TimeScale(), 0);
    }
    // Covers the whole run, since the log is not cleared on the way.
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

// Step 1 kills the wake-up turn that the script holds.
TEST_F(Chapter4Test, StepOneKillsTheWakeUpTurn) {
    Seconds(3);
    // Asserted first, so that the inactive tween below is the work of step 1 and not of a turn
    // that had already ended.
    ASSERT_TRUE(Chapter().tween.IsActive());
    SetStep(1);
    EXPECT_FALSE(Chapter().tween.IsActive());
}

// The alien routine writes step 8 itself, dead player or not; step 8's check then holds at 8.
TEST_F(Chapter4Test, ADeathDuringTheAlienEntranceStopsTheChainAtStepEight) {
    SetStep(7);
    // The death comes right after the entrance has started, so the routine is still under way when
    // it next writes the step.
    ThePlayer().IsDie(10);
    ASSERT_TRUE(ReachStep(8, 5.5f));
    // A living player reaches step 9 within these four seconds, as in the walkthrough; a dead one
    // must still be at 8.
    Seconds(4);
    EXPECT_EQ(Chapter().step, 8);
    EXPECT_FALSE(Chapter().alienControl->isChase);
}

// The escape deadline reads isGetOutRoom once, at its end: the ceiling falls only on a player
// still in the room.
TEST_F(Chapter4Test, TheCeilingFallsSevenAndAHalfSecondsAfterTheScreamUnlessThePlayerGotOut) {
    struct Case {
        const char* name;
        bool getOut;
        bool dies;
    };
    const Case cases[] = {{"still inside", false, true}, {"got out", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the scene the fixture has set up; the second gets a new one, since
        // the first ends with a dead player.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        Chapter().CutSceneBrakka();
        // Ends just about when the controls return, which leaves the escape itself for the second
        // wait. Both waits make 41.3 s, just past the deadline.
        Seconds(33.7f);
        if (c.getOut) {
            SetStep(15);
            // Without this the rating screen would keep time stopped, the deadline would not come,
            // and the player would survive for the wrong reason.
            game::UIManager::ins->OnRate(false);
        }
        Seconds(7.6f);
        EXPECT_EQ(ThePlayer().isDie, c.dies);
    }
}

// The scene's gun buttons, tapped all through the giant's intro, then in the fight, then after the
// player's death: only the fight's taps count, and the Petro button's line is said once.
TEST_F(Chapter4Test, TheGunButtonsAnswerOnlyDuringTheFight) {
    game::Chapter4& chapter = Chapter();
    game::BrakkaGiantControl& giant = *chapter.brakkaGiantControl;
    game::GunSystemManager& guns = *Objects().gunSystemManager;
    // Raises the click event of the scene's own button, for example "Guns/Petro", so the wiring
    // between button and gun is tested along with the gun.
    auto tap = [&](const char* gun) { FindComponent<engine::Button>(std::string("Guns/") + gun)->onClick.Raise(); };
    auto tapAll = [&] {
        for (const char* gun : {"Petro", "Fire", "Water", "Electric"}) tap(gun);
    };
    Seconds(5);  // past the wake-up's own step check and the opening line, which holds the banner
    SetStep(16);
    Find("Guns")->SetActive(true);  // as the check point before the hall does
    // The number of plays so far. Later checks compare with it, so a play before this point cannot
    // distort them.
    const int sprayed = Plays("CC427");
    // Taps all four guns twice a second until the controls appear, for at most 40 rounds or 20 s.
    // A step other than 16 would mean that a tap had already won the fight.
    for (int tries = 0; !ControlsShown(); ++tries) {
        ASSERT_LT(tries, 40) << "the intro never handed the controls back";
        tapAll();
        Seconds(0.5f);
        ASSERT_EQ(chapter.step, 16);
    }
    // Time for a shot from the last taps of the intro to land before the giant's points are read.
    Seconds(3);
    EXPECT_EQ(giant.Hp, 2) << "no tap of the intro hurt the giant";
    EXPECT_FALSE(guns.havePetro);
    EXPECT_FALSE(chapter.isSprayed);
    EXPECT_EQ(Plays("CC427"), sprayed);
    // Two taps 1.5 s apart, both inside the fight: the second finds the giant already sprayed and
    // must add no second line.
    tap("Petro");
    Seconds(1.5f);
    tap("Petro");
    Seconds(2);
    EXPECT_EQ(Plays("CC427"), sprayed + 1) << "the Petro button says its line once";
    ThePlayer().IsDie(0);
    // Waits for the death screen itself, so the taps below come when the death is complete.
    ASSERT_TRUE(Until([&] { return Shown("Rig/Canvas/Dead"); }, 1));
    engine::Time::SetTimeScale(1);  // the death screen's stop, lifted to watch what the taps do
    tapAll();
    // As long as the walkthrough allows a hit to land, so a shot that still worked would have cost
    // a point by now.
    Seconds(4);
    EXPECT_EQ(giant.Hp, 2) << "no tap after the death hurt the giant";
    EXPECT_EQ(chapter.step, 16);
    EXPECT_EQ(log.Count("missing reference"), 0) << log.Dump();
}

TEST_F(Chapter4Test, TheSprayLineIsSaidOnceAndEveryHitHidesItsGroupAgain) {
    game::Chapter4& chapter = Chapter();
    chapter.BrakkaGiantSprayed();
    EXPECT_FALSE(chapter.isSprayed) << "no fight, no spray";
    // Set by hand in place of the giant's cut-scene; spraying checks this flag, as the refused
    // call above shows.
    Objects().gunSystemManager->isFighting = true;
    for (int i = 0; i < 3; ++i) chapter.BrakkaGiantSprayed();
    EXPECT_TRUE(chapter.isSprayed);
    Seconds(5);  // after the opening line, which holds the banner
    EXPECT_EQ(Plays("CC427"), 1);
    Objects().GetItems(0);
    Objects().GetItems(1);
    struct Case {
        const char* name;
        // A pointer to a member function, so both hits run through the same loop; it is called on
        // the chapter with (chapter.*c.hit)().
        void (game::Chapter4::*hit)();
        const char* hidden;
        const char* kept;
    };
    const Case cases[] = {
        {"fire", &game::Chapter4::BrakkaGiantTakeDameFire, "GiantHall/FireBarrels", "GiantHall/Cables"},
        {"electric", &game::Chapter4::BrakkaGiantTakeDameElectric, "GiantHall/Cables", "GiantHall/FireBarrels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both groups are brought out again for each case, because the fire case leaves its own
        // hidden and the electric case expects it shown.
        Objects().GetItems(0);
        Objects().GetItems(1);
        (chapter.*c.hit)();
        EXPECT_FALSE(Shown(c.hidden));
        // A hit clears only its own group: the items for the other attack must stay available.
        EXPECT_TRUE(Shown(c.kept));
        (chapter.*c.hit)();
        // The second hit comes without bringing the group out again, so it must not switch the
        // items back on.
        EXPECT_FALSE(Shown(c.hidden));
    }
}

}  // namespace
