// Chapter 4's hint rewards and respawn handlers on the bundled scene: each handler puts back what
// its stretch changed and replays the stretch, whatever the player died of.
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
#include "core/controls/InputControl.h"
#include "platform/Object.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/chapters/chapter4/Chapter4Scene.h"
#include "ui/PopUpChapter.h"
#include "ui/UIManager.h"
#include "world/breakables/Broken.h"
#include "world/traps/TrapDoor.h"

namespace {

using chapter4_test::Chapter4Scene;
using engine::Vector3;

class Chapter4RespawnsTest : public Chapter4Scene {
protected:
    // Past the wake-up, whose step check would otherwise move a step set early on by one.
    void SetUp() override {
        Chapter4Scene::SetUp();
        ASSERT_TRUE(ReachStep(1, 4.5f));
    }
    float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    bool Dynamic(const game::Broken& broken) {
        // One frozen piece is enough for false, so EXPECT_FALSE(Dynamic(...)) shows that at least
        // one piece is kinematic, not that all are. A barricade with no pieces counts as dynamic.
        for (const auto& piece : broken.rigidbodies)
            if (piece->isKinematic) return false;
        return true;
    }
    bool Near(const std::string& object, const std::string& mark, float within = 0.1f) {
        return Distance(At(object).Position(), At(mark).Position()) < within;
    }
    // The tests set a step once by hand, so a count of 2 means that first run plus the replay
    // after the revive.
    int StepRuns(int n) { return log.Count("chapter: step " + std::to_string(n)); }
};

TEST_F(Chapter4RespawnsTest, RewardsSprintOrLightTheGunToFireNext) {
    game::PopUpChapter& hints = *Chapter().popUpChapter;
    // Rewards are picked by callback name. Callback0 must turn sprint on and leave the gun guide
    // dark, which makes the later Water check the work of Callback1 alone.
    hints.CallBack("Callback0");
    Frames(2);
    EXPECT_TRUE(FindComponent<game::InputControl>("Rig/Canvas/Controls")->isSprint);
    EXPECT_FALSE(Shown("GunRig/Guide/Water"));
    hints.CallBack("Callback1");
    Frames(2);
    EXPECT_TRUE(Shown("GunRig/Guide/Water")) << "no shot yet: water comes first";
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

// A chase still running from a death by something else ends, and the trap is armed as new.
TEST_F(Chapter4RespawnsTest, TheAlienStretchComesBackWithTheTrapFullyRearmed) {
    SetStep(7);
    ASSERT_TRUE(ReachStep(9, 10));
    game::TrapToAlien& trap = *Objects().trapToAlien;
    game::AlienControl& alien = *Chapter().alienControl;
    ASSERT_TRUE(alien.isChase);
    // Sets the trap's flags by hand, as if the alien already stood before it, so that the revive
    // has something to clear. Without this the checks for false below could pass on flags that
    // were never set.
    trap.alienIsFront = trap.canKillAlien = trap.aliencanChase = true;
    Objects().trapDoor->OnActive();
    Objects().m_colliderLeverSwitch->SetEnabled(false);
    Seconds(0.3f);
    ThePlayer().IsDie(0);
    // The index goes with the stretch: 0 replays step 7 from Points/R0, 1 replays step 13 from R1,
    // 2 replays step 14 from R2 and 3 replays step 16.
    PaidRevive(0);
    EXPECT_FALSE(trap.canKillAlien);
    EXPECT_FALSE(trap.aliencanChase);
    EXPECT_EQ(At("TrapBay/Press/Plate").LocalPosition(), Vector3{});
    EXPECT_TRUE(Objects().m_colliderLeverSwitch->Enabled());
    EXPECT_FALSE(alien.isChase);
    EXPECT_TRUE(Near("Body", "Points/R0"));
    EXPECT_EQ(StepRuns(7), 2);
    Seconds(2);
    EXPECT_TRUE(Near("Alien", "AlienMarks/A0")) << "the old chase does not drag the alien on";
    EXPECT_FALSE(ControlsShown());
    trap.AlienChase();
    EXPECT_FALSE(alien.isChase) << "no firing since the revive: nothing to resume";
    // There is no SetStep here: step 9 has to follow from the replayed step 7, which shows that
    // the stretch runs through again and not just its first step.
    ASSERT_TRUE(ReachStep(9, 10));
    EXPECT_TRUE(alien.isChase);
    ASSERT_TRUE(trap.alienIsInside);
    trap.TrapAlien();
    Seconds(1.1f);
    EXPECT_FALSE(Shown("Alien")) << "caught on the second try";
}

// Only the replayed hammer routine smashes: the one held before the death is stopped.
TEST_F(Chapter4RespawnsTest, TheHammerStretchPutsBackTheBarricadesAndSmashesThemOnce) {
    SetStep(13);
    // At 6 s the first barricade is smashed and the second is still to come, so the death
    // interrupts the routine between its two blows.
    Seconds(6);
    ASSERT_TRUE(Dynamic(*engine::At(Objects().brokens, 2)));
    ThePlayer().IsDie(0);
    PaidRevive(1);
    EXPECT_FALSE(Dynamic(*engine::At(Objects().brokens, 2)));
    EXPECT_FALSE(Dynamic(*engine::At(Objects().brokens, 3)));
    // The plank is compared with its own barricade, where it has a place of its own, hence 3.5
    // instead of the default 0.1.
    EXPECT_TRUE(Near("HammerBay/PlanksA/P0", "HammerBay/PlanksA", 3.5f));
    EXPECT_TRUE(Near("Body", "Points/R1"));
    EXPECT_EQ(StepRuns(13), 2);
    // The second blow falls between 9 s and 14 s of a run. At this point the replay is 9 s old and
    // has not struck it, while a surviving first routine would be at least 15 s old and past it.
    Seconds(9);
    EXPECT_TRUE(Dynamic(*engine::At(Objects().brokens, 2)));
    EXPECT_FALSE(Dynamic(*engine::At(Objects().brokens, 3)))
        << "the first routine would have smashed the second barricade by now";
    Seconds(5);
    EXPECT_TRUE(Dynamic(*engine::At(Objects().brokens, 3)));
}

// The creature's room replays its cut-scene from a creature of its first size, frozen, with no
// ceiling pending from the cut-scene before.
TEST_F(Chapter4RespawnsTest, TheCreatureRoomReplaysItsCutSceneWithNoGrowthOrDeadlineLeft) {
    struct Case {
        const char* name;
        float after;  // seconds from the walk in to the death
        bool byCeiling;
    };
    const Case cases[] = {{"killed by the ceiling", 45, true}, {"killed while the creature grows", 38, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already set up the scene for the first case. Later cases rebuild it by
        // hand, so no growth, deadline or death carries over from the case before.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        game::Chapter4& chapter = Chapter();
        game::BrakkaControl& creature = *chapter.brakkaControl;
        SetStep(14);
        Seconds(c.after);
        // In the first case nothing kills the player by hand: the cut-scene itself must have done
        // it within the 45 s.
        if (!c.byCeiling) ThePlayer().IsDie(0);
        ASSERT_TRUE(ThePlayer().isDie);
        ASSERT_TRUE(creature.animator->GetBool(game::Constant::IsKneel));
        PaidRevive(2);
        EXPECT_EQ(creature.GetTransform().LocalScale(), (Vector3{1.5f, 1.5f, 1.5f}));
        EXPECT_FALSE(creature.animator->GetBool(game::Constant::IsKneel));
        EXPECT_TRUE(creature.animator->IsInState(game::Constant::OnGround));
        EXPECT_FALSE(ControlsShown());
        EXPECT_NEAR(Pitch(), -10, 0.01f);
        EXPECT_TRUE(Near("Body", "Points/R2"));
        EXPECT_TRUE(Near("Wozzle", "WozzleMarks/W8"));
        EXPECT_EQ(chapter.step, 14);
        // Catches leftovers of the first run. The replay kills by 41.5 s (10 + 21 + 10.5), so in
        // the 38 s case an old deadline would strike about 3.5 s after the revive, and unfinished
        // growth would show in the scale.
        Seconds(10);
        EXPECT_EQ(creature.GetTransform().LocalScale(), (Vector3{1.5f, 1.5f, 1.5f}));
        EXPECT_FALSE(ThePlayer().isDie);
        Seconds(21);
        EXPECT_TRUE(ControlsShown()) << "30.6 s after the revive";
        Seconds(10.5f);
        EXPECT_TRUE(ThePlayer().isDie) << "the replayed cut-scene has its own deadline";
    }
}

TEST_F(Chapter4RespawnsTest, TheGiantFightStartsAgainWithTheGunsAndGroupsBack) {
    game::Chapter4& chapter = Chapter();
    game::BrakkaGiantControl& giant = *chapter.brakkaGiantControl;
    game::GunSystemManager& guns = *Objects().gunSystemManager;
    SetStep(16);
    Seconds(15.1f);
    // These two shots, in this order, bring Hp from 2 to 1 and hide the fire barrels, which gives
    // the revive real changes to undo.
    guns.PetroGun();
    guns.FireGun();
    ASSERT_TRUE(Until([&] { return giant.Hp == 1; }, 4));
    ASSERT_FALSE(Shown("GiantHall/FireBarrels"));
    ThePlayer().IsDie(0);
    PaidRevive(3);
    EXPECT_FALSE(Shown("GiantHall/Giant"));
    EXPECT_EQ(giant.Hp, 2);
    EXPECT_FALSE(giant.canRotate);
    EXPECT_FALSE(guns.fireIsDone);
    EXPECT_TRUE(guns.canShootFire);
    EXPECT_TRUE(Shown("GiantHall/FireBarrels"));
    EXPECT_TRUE(Shown("GiantHall/Cables"));
    EXPECT_TRUE(Near("Wozzle", "WozzleMarks/W9"));
    EXPECT_EQ(StepRuns(16), 2);
    EXPECT_EQ(chapter.popUpChapter->callback, "Callback1");
    // The giant is hidden right after the revive and has to be brought back by the replayed step,
    // so the test lets a little time pass before looking for it.
    Seconds(0.6f);
    EXPECT_TRUE(Shown("GiantHall/Giant"));
    Seconds(15);
    EXPECT_TRUE(giant.animator->IsInState("Laser")) << "the fight starts again: the giant fires";
}

}  // namespace
