/*
 * Runs the giant through turning, attacking, being hit, dying and killing the player, in simulated
 * time. A test loads a world with LoadGiant, begins the fight with Start and then advances it with
 * Seconds and Step, calling by hand the methods that would otherwise come from animation events.
 * An attack clears canAttack until its cooldown ends and canRotate until its hold ends; stuns,
 * death, a kill or a stopped fight cut across those timers, and that is what the later tests look
 * at. Many checks come in pairs, one 0.02 s step before a deadline and one on it, so a timer that
 * is a frame off fails.
 */
#include <gtest/gtest.h>

#include <functional>

#include "characters/BrakkaGiantControl.h"
#include "characters/NpcLookAt.h"
#include "core/player/Player.h"
#include "platform/Time.h"
#include "platform/animation/MultiAimConstraint.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/characters/FightScene.h"
#include "world/hazards/Laser.h"

using namespace engine;
using namespace fight_test;

namespace {

// Yaw 0 faces +z, so a target at {0, 0, z} is straight ahead and z - 20 away: 23 is 3 away, 30 is
// 10 away.
constexpr Vector3 kGiant{0, 0, 20};

class GiantTest : public FightScene {
protected:
    // GiantObjects refers to "Target" by name without creating it, so it has to be added before
    // the world loads. Loading again inside a loop gives the next case its own giant.
    void LoadGiant(Vector3 target, float startYaw = 0) {
        json objects = GiantObjects(kGiant, startYaw);
        objects.push_back({{"name", "Target"}, {"position", Vec(target)}});
        LoadWorld(objects);
    }

    // Looked up on each call, so it belongs to the world loaded last; don't keep the reference
    // across LoadGiant.
    game::BrakkaGiantControl& Giant() { return *FindComponent<game::BrakkaGiantControl>("Giant"); }
    Animator& GiantAnimator() { return *Giant().animator; }
    // Reads a trigger as a flag. The test controller has one state and lists no transitions, so a
    // raised trigger stays set until ResetTrigger; tests clear it before looking for a second one.
    bool Trigger(std::string_view name) { return GiantAnimator().GetBool(name); }
    bool Punching() { return Shown("Giant/Punch"); }
    bool LaserOn() { return Giant().laser->isActive; }
    bool Tracking() { return Giant().canRotate; }
    // Starts the fight and runs its first frame.
    void Start() {
        Giant().OnActive(true);
        // A giant that already faces its target attacks in this frame, so the attack's timers
        // count from here: 0.98 s plus one step later is 1 s.
        Step(1, kStepDt);
    }
};

// At 100 degrees a second, 0.2 s gives 20 degrees. Targets at x 10 and -10 lie at yaw 90 and -90;
// a full second allows 100 degrees, so stopping at 90 shows there is no overshoot, as does
// starting at 85 with 10 degrees allowed and 5 left. A target right above or below has no
// horizontal direction, so the giant has to keep the yaw it started with.
TEST_F(GiantTest, TurnsTowardsItsTargetAtAHundredDegreesASecond) {
    struct Case {
        const char* name;
        float startYaw;
        Vector3 target;
        float seconds;
        float yaw;
    };
    const Case cases[] = {
        {"to the right", 0, {10, 0, 20}, 0.2f, 20},
        {"to the left", 0, {-10, 0, 20}, 0.2f, -20},
        {"all the way round", 0, {10, 0, 20}, 1, 90},
        {"the last bit lands exactly", 85, {10, 0, 20}, 0.1f, 90},
        {"higher up counts only by its yaw", 0, {10, 50, 20}, 0.2f, 20},
        {"straight above keeps its yaw", 30, {0, 40, 20}, 0.5f, 30},
        {"straight below keeps its yaw", -40, {0, -10, 20}, 0.5f, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadGiant(c.target, c.startYaw);
        Giant().OnActive(true);
        Giant().canAttack = false;  // a cooldown under way: it only turns
        Seconds(c.seconds);
        EXPECT_NEAR(Yaw("Giant"), c.yaw, 1e-2f);
        EXPECT_TRUE(Tracking());
    }
}

// The target is 90 degrees to the side, which a second of turning would cover, so a yaw still at 0
// means the giant was idle.
TEST_F(GiantTest, NothingMovesUntilTheFightStarts) {
    LoadGiant({10, 0, 20});
    Seconds(1);
    EXPECT_NEAR(Yaw("Giant"), 0, 1e-4f);
    EXPECT_FALSE(Trigger(game::Constant::IsAttack));
}

// Range is measured in three dimensions and includes its limit: 4 up is a punch, 8 up a laser,
// exactly 5 ahead still a punch. The last target is atan(0.41955 / 6), about 4 degrees, off and 6
// away. One frame turns the giant 2 degrees at most, so its attack starts before the aim is exact.
TEST_F(GiantTest, PunchesNearAndFiresTheLaserFarOnceItFacesTheTarget) {
    struct Case {
        const char* name;
        Vector3 target;
        bool punch;
    };
    const Case cases[] = {
        {"near", {0, 0, 23}, true},
        {"exactly at punch range", {0, 0, 25}, true},
        {"beyond punch range", {0, 0, 25.5f}, false},
        {"straight above within range counts as faced", {0, 4, 20}, true},
        {"straight above beyond range", {0, 8, 20}, false},
        {"4 degrees off counts as faced", {0.41955f, 0, 26}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadGiant(c.target);
        Start();
        EXPECT_FALSE(Tracking());
        EXPECT_FALSE(Giant().canAttack);
        EXPECT_TRUE(Trigger(game::Constant::IsAttack));
        // AttackType picks the animation: 0 is the punch, 1 the laser.
        EXPECT_EQ(GiantAnimator().GetInteger(game::Constant::AttackType), c.punch ? 0 : 1);
        EXPECT_EQ(Punching(), c.punch);
        if (!c.punch) {
            EXPECT_EQ(Find("LaserTarget")->GetTransform().Position(), BodyTransform().Position())
                << "the beam is aimed at the player";
        }
        EXPECT_FALSE(LaserOn()) << "the beam waits for its animation event";
    }
}

// Two timers start with the attack: the 1 s hold on turning and the 3 s cooldown. After the hold,
// 1.98 s more makes 2.98 s, and the next step ends the cooldown; the new attack follows one frame
// after that.
TEST_F(GiantTest, APunchHoldsTheTurnForItsTimeAndTheCooldownForItsOwn) {
    LoadGiant({0, 0, 23});
    Start();
    Seconds(0.98f);
    EXPECT_FALSE(Tracking());
    Step(1, kStepDt);
    EXPECT_TRUE(Tracking()) << "turning again after 1 s";
    // Called after the turn has already come back, so the hold ends by its timer and does not wait
    // for the punch to land.
    Giant().PunchCollision();
    EXPECT_FALSE(Punching());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"fall"});
    EXPECT_TRUE(Tweens::IsTweening(Camera().GetObject())) << "the camera shakes";
    GiantAnimator().ResetTrigger(game::Constant::IsAttack);
    Seconds(1.98f);
    EXPECT_FALSE(Giant().canAttack);
    EXPECT_FALSE(Trigger(game::Constant::IsAttack));
    Step(1, kStepDt);
    EXPECT_TRUE(Giant().canAttack);
    Step(1, kStepDt);
    EXPECT_TRUE(Trigger(game::Constant::IsAttack)) << "facing the target still: the next punch";
    EXPECT_TRUE(Punching());
}

TEST_F(GiantTest, TheLaserShootsOnItsEventAndGoesOffAfterItsTime) {
    LoadGiant({0, 0, 30});
    Start();
    Seconds(0.5f);
    Giant().ShootLaser();
    EXPECT_TRUE(LaserOn());
    // The difference of two unit vectors is near zero only when they point the same way, so this
    // checks that the laser object itself has been turned to LaserTarget.
    EXPECT_NEAR((Find("Giant/Laser")->GetTransform().Forward() -
                 (Find("LaserTarget")->GetTransform().Position() - Find("Giant/Laser")->GetTransform().Position()).Normalized())
                    .Magnitude(),
                0, 1e-4f);
    Seconds(1.48f);
    EXPECT_TRUE(LaserOn());
    Step(1, kStepDt);
    EXPECT_FALSE(LaserOn()) << "off 2 s after the attack began";
    EXPECT_FALSE(Tracking());
    Seconds(0.98f);
    EXPECT_FALSE(Tracking());
    Step(1, kStepDt);
    EXPECT_TRUE(Tracking()) << "turning again a second later";
}

// The head's aim is dropped in the same call as the hit, while the event, the action animation and
// the stop come after the delay, 1 s for fire and 0.2 s for electricity. In 1.02 s the giant turns
// about 102 of the 180 degrees to its target, so no attack holds the turn and canRotate going
// false is the stun's doing.
TEST_F(GiantTest, AHitFadesTheHeadAtOnceAndStunsAfterItsDelay) {
    struct Case {
        const char* name;
        bool fire;
        float delay;
        const char* note;
        int action;
        const char* fx;
    };
    const Case cases[] = {
        {"fire", true, 1, "fire", 1, "Giant/Fire"},
        {"electricity", false, 0.2f, "electric", 0, "Giant/Shock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadGiant({0, 0, 10});  // behind: still turning when the stun comes
        Start();
        if (c.fire)
            Giant().TakeDameFire();
        else
            Giant().TakeDameElectric();
        EXPECT_FALSE(Giant().npcLookAt->canLockAt);
        Seconds(c.delay - 0.02f);
        EXPECT_TRUE(Notes().empty());
        EXPECT_TRUE(Tracking());
        Step(1, kStepDt);
        EXPECT_EQ(Notes(), std::vector<std::string>{c.note});
        EXPECT_FALSE(Tracking());
        EXPECT_EQ(GiantAnimator().GetInteger(game::Constant::ActionType), c.action);
        EXPECT_TRUE(Trigger(game::Constant::IsAction));
        EXPECT_TRUE(FindComponent<ParticleSystem>(c.fx)->IsPlaying());
        const float yaw = Yaw("Giant");
        Seconds(1);
        EXPECT_FLOAT_EQ(Yaw("Giant"), yaw) << "stunned: it stands still";
    }
}

// A stunned, victorious or dead giant stays still: its attack's timer no longer sets it turning.
TEST_F(GiantTest, AnAttackUnderWayEndsWhenTheGiantIsStunnedKillsOrDies) {
    // The act runs right after the attack begins; beamOn makes the test fire the laser first, in
    // place of its animation event.
    struct Case {
        const char* name;
        Vector3 target;
        std::function<void(game::BrakkaGiantControl&)> act;
        bool beamOn;
    };
    const Case cases[] = {
        {"an electric hit during a punch", {0, 0, 23}, [](auto& g) { g.TakeDameElectric(); }, false},
        {"a fire hit during the laser", {0, 0, 30}, [](auto& g) { g.TakeDameFire(); }, true},
        {"the punch kills", {0, 0, 23}, [](auto& g) { g.PunchKillPLayer(); }, false},
        {"it dies during the laser", {0, 0, 30},
         [](auto& g) {
             g.Hp = 1;
             g.CheckDame();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadGiant(c.target);
        Start();
        if (c.beamOn) Giant().ShootLaser();
        c.act(Giant());
        // Long enough for the fire stun at 1 s but short of the laser's own 2 s, so a beam that is
        // off here was cut short.
        Seconds(1.2f);
        EXPECT_FALSE(LaserOn());
        EXPECT_FALSE(Punching());
        // Moves the target 90 degrees to the left. The 4 s that follow outlast the attack's holds
        // and its cooldown, so a timer left running would turn the giant and change its yaw.
        Find("Target")->GetTransform().SetPosition({-10, 0, 20});
        Seconds(4);
        EXPECT_FALSE(Tracking());
        EXPECT_NEAR(Yaw("Giant"), 0, 1e-4f);
    }
}

// The kill raises IsAttack a second time, which is why the trigger from Start is cleared first.
// Within 0.6 s the camera reaches the pose of the "KillPose" object set up in GiantObjects.
TEST_F(GiantTest, ThePunchKillTakesThePlayerAndTheCamera) {
    LoadGiant({0, 0, 23});
    Start();
    GiantAnimator().ResetTrigger(game::Constant::IsAttack);
    Giant().PunchKillPLayer();
    EXPECT_TRUE(Trigger(game::Constant::IsAttack));
    EXPECT_TRUE(player->isDie);
    Seconds(0.6f);
    EXPECT_NEAR((Camera().Position() - Vector3{3, 4, 5}).Magnitude(), 0, 1e-3f);
    EXPECT_TRUE(Quaternion::Approx(Camera().Rotation(), Quaternion::Euler(10, 40, 0), 1e-3f));
    EXPECT_FALSE(Tracking());
}

// Dead already (the laser, say): the punch takes nothing, moves no camera and stops no fight.
TEST_F(GiantTest, ThePunchKillLeavesADeadPlayerAlone) {
    LoadGiant({0, 0, 23});
    Start();
    player->IsDie(0);
    // Lets the death run for a frame before the time scale is put back; with time stopped, the
    // punch's timer could not run out below.
    Step(1, kStepDt);
    Time::SetTimeScale(1);  // the death screen's stop, lifted to watch the giant
    const Vector3 camera = Camera().Position();
    GiantAnimator().ResetTrigger(game::Constant::IsAttack);
    Giant().PunchKillPLayer();
    EXPECT_FALSE(Trigger(game::Constant::IsAttack));
    Seconds(1.2f);
    EXPECT_NEAR((Camera().Position() - camera).Magnitude(), 0, 1e-4f);
    EXPECT_TRUE(Tracking()) << "the punch under way was not stopped: its timer set the giant turning";
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

// The hit itself takes no point; CheckDame does, once the stun is over. From 2 the giant goes to 1
// and fights on, from 1 to 0 it dies, and from 0 to -1 it dies too, so death covers values below
// zero.
TEST_F(GiantTest, EachCompletedStunCostsAHitPoint) {
    struct Case {
        int hp;
        bool dies;
    };
    for (Case c : {Case{2, false}, Case{1, true}, Case{0, true}}) {
        SCOPED_TRACE(c.hp);
        LoadGiant({10, 0, 20});
        Start();
        Giant().TakeDameElectric();
        Seconds(0.2f);
        Giant().Hp = c.hp;
        Giant().CheckDame();
        EXPECT_EQ(Giant().Hp, c.hp - 1);
        EXPECT_EQ(Trigger(game::Constant::IsDie), c.dies);
        EXPECT_EQ(Tracking(), !c.dies);
        if (!c.dies) {
            EXPECT_TRUE(Giant().canAttack);
        }
        EXPECT_EQ(Giant().npcLookAt->canLockAt, !c.dies) << "the head aims again after a stun";
        const std::vector<std::string> notes = c.dies ? std::vector<std::string>{"electric", "dead"}
                                                      : std::vector<std::string>{"electric"};
        EXPECT_EQ(Notes(), notes);
    }
}

// The fire hit comes first but needs 1 s, so the electric stun at 0.2 s is noted before it. The
// scene sets no Hp, and two CheckDame calls bring it to 0, so the giant starts with 2.
TEST_F(GiantTest, TwoHitsInARowRaiseBothAndTheSecondStunKills) {
    LoadGiant({10, 0, 20});
    Start();
    Giant().TakeDameFire();
    Giant().TakeDameElectric();
    Seconds(1);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"electric", "fire"}));
    Giant().CheckDame();
    EXPECT_TRUE(Tracking());
    Giant().CheckDame();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"electric", "fire", "dead"}));
    EXPECT_FALSE(Tracking());
    EXPECT_EQ(Giant().Hp, 0);
}

// The 4 s wait is longer than the 3 s cooldown, so canAttack would be true again had the timer
// survived. The next OnActive(true) has to make the attack available itself, or the giant would
// stay harmless.
TEST_F(GiantTest, StoppingTheFightStopsTheCooldownSoItWaitsForTheNextStart) {
    LoadGiant({0, 0, 23});
    Start();
    Giant().OnActive(false);
    Seconds(4);
    EXPECT_FALSE(Giant().canAttack) << "the cooldown never ended";
    GiantAnimator().ResetTrigger(game::Constant::IsAttack);
    Start();
    EXPECT_TRUE(Trigger(game::Constant::IsAttack)) << "a new start attacks at once";
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

}  // namespace
