/*
 * Drives the four characters Alien, Brakka, Scourella and Varnholt through chasing, stopping,
 * wandering, killing and camera shakes, and checks what the player, the camera and the navigation
 * agent do in return. The tests load the scene with the player at the origin, start an operation
 * directly or by its name, let a set time pass and then read the results. Tests that loop over
 * characters load the scene again for each one, because a kill or a chase leaves state behind in
 * the player and the character. Many waits are placed just before and just after a moment when
 * something must change, so their lengths belong to the timings under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "characters/AlienControl.h"
#include "characters/BrakkaControl.h"
#include "characters/CharacterScene.h"
#include "characters/ScourellaControl.h"
#include "characters/VarnholtControl.h"
#include "platform/Object.h"
#include "platform/tween/Tweens.h"

using namespace engine;

namespace characters_test {
namespace {

// Each character at its own spot with the agent off, as a scene that sets them up still does.
CharacterSetup Placed(const std::string& type, Vector3 at, std::vector<Waypoint> waypoints = {}) {
    // Without waypoints of its own, a character gets its starting spot first, then the point on z
    // = 0 with yaw 90, then one 6 to the side. Alien at (20, 0, -10) gets (20, 0, -10), (20, 0, 0)
    // and (14, 0, -10).
    if (waypoints.empty()) waypoints = {{at, 0}, {{at.x, 0, 0}, 90}, {{at.x - 6, 0, at.z}, 0}};
    return {type, type + "Control", at, std::move(waypoints), false};
}

// The four spots lie on the walkable ground and at least 14 from the player at the origin, so a
// chase has distance to cover.
std::vector<CharacterSetup> AllFour() {
    return {Placed("Alien", {20, 0, -10}), Placed("Brakka", {20, 0, 10}), Placed("Scourella", {10, 0, -10}),
            Placed("Varnholt", {10, 0, 10})};
}

class ChaserTest : public CharacterScene {
protected:
    // Calls the character's operation of that name, as scene data does.
    void Call(const std::string& character, const std::string& method) {
        game::NpcControl& c = Character(character);
        // The lookup uses the object's actual type, so a method declared by the concrete character
        // is found through the base reference. A failed assertion leaves this helper but not the
        // test that called it.
        const MethodInfo* m = c.Type().FindMethod(method);
        ASSERT_NE(m, nullptr) << character << " has no " << method;
        m->call(c, Arg{});
    }
    Object& DeathScreen() { return *Find("Canvas/Dead"); }
};

TEST_F(ChaserTest, TheChaseFollowsThePlayerTwiceASecond) {
    for (const char* name : {"Alien", "Brakka", "Scourella"}) {
        SCOPED_TRACE(name);
        LoadCharacters(AllFour());
        game::NpcControl& npc = Character(name);
        Call(name, "Chase");
        EXPECT_TRUE(npc.isRun);
        // Speed and blend both follow the offset: 1.5 goes with speed 7.5 and Forward 1.5, while
        // the wander test expects 1.0 with 5.0 and 1.0.
        EXPECT_FLOAT_EQ(npc.offset, 1.5f);
        EXPECT_FLOAT_EQ(npc.currentSpeed, 7.5f);
        EXPECT_TRUE(npc.agent->Enabled());
        EXPECT_FLOAT_EQ(npc.agent->speed, 7.5f);
        EXPECT_FLOAT_EQ(Forward(npc), 1.5f);
        EXPECT_LT(Horizontal(npc.agent->Destination(), {0, 0, 0}), 0.1f);

        // The chase has just taken the origin as its goal. At 0.3 s it must still hold that goal,
        // and at 0.6 s, past the tick at 0.5 s, it must have the player's new place.
        player->PlayerTeleport({4, 0, 3});
        Seconds(0.3f);
        EXPECT_LT(Horizontal(npc.agent->Destination(), {0, 0, 0}), 0.1f) << "no new destination before 0.5 s";
        Seconds(0.3f);
        EXPECT_LT(Horizontal(npc.agent->Destination(), {4, 0, 3}), 0.1f);
        // Waypoint 0 is the spot where the character was placed, so this compares its distance now
        // with its distance at the start.
        EXPECT_LT(Horizontal(npc.GetTransform().Position(), {4, 0, 3}),
                  Horizontal(npc.targetTransforms[0]->Position(), {4, 0, 3}))
            << "the agent runs towards the player";
    }
}

TEST_F(ChaserTest, BrakkaCancelledChaseRunsOnUntilTheNextTick) {
    LoadCharacters(AllFour());
    auto& brakka = Character<game::BrakkaControl>("Brakka");
    brakka.Chase();
    Seconds(0.1f);
    // Cancelling clears the flag and leaves the rest to the chase loop. The agent still runs 0.4 s
    // after the chase began and is off at 0.6 s, once the 0.5 s tick has seen the flag.
    brakka.CancelChase();
    EXPECT_FALSE(brakka.isChase);
    Seconds(0.3f);
    EXPECT_TRUE(brakka.agent->Enabled());
    EXPECT_FLOAT_EQ(Forward(brakka), 1.5f);
    Seconds(0.2f);
    EXPECT_FALSE(brakka.agent->Enabled());
    EXPECT_EQ(brakka.agent->speed, 0.0f);
    EXPECT_EQ(Forward(brakka), 0.0f);
}

TEST_F(ChaserTest, AlienSlowsDownAndTheNextChaseRunsAgain) {
    LoadCharacters(AllFour());
    auto& alien = Character<game::AlienControl>("Alien");
    alien.Chase();
    Seconds(0.2f);
    alien.CancelChase();
    EXPECT_FALSE(alien.isChase);
    EXPECT_TRUE(alien.agent->Enabled()) << "stopped, not switched off";
    EXPECT_EQ(alien.agent->speed, 0.0f);
    // The blend falls by 2 a second, and its first step is already taken inside CancelChase. That
    // is why the next check counts 0.52 s after a wait of 0.5 s: 1.5 - 1.04 = 0.46. At 0.82 s it
    // is 1.5 - 1.64 = -0.14, and after the full second it is set to 0.
    EXPECT_NEAR(Forward(alien), 1.5f - 2 * kStepDt, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(Forward(alien), 1.5f - 2 * 0.52f, 1e-3f);
    Seconds(0.3f);
    EXPECT_LT(Forward(alien), 0.0f) << "the blend runs on below zero until the second is up";
    Seconds(0.3f);
    EXPECT_EQ(Forward(alien), 0.0f);

    player->PlayerTeleport({4, 0, 3});
    // Longer than the 0.5 s between two chase ticks, so a loop that was still alive would have
    // picked up the player's new place.
    Seconds(0.6f);
    EXPECT_LT(Horizontal(alien.agent->Destination(), {0, 0, 0}), 0.1f) << "the chase loop ended at once";

    // A new chase steers at once: speed and goal are right before any time passes.
    alien.Chase();
    EXPECT_FLOAT_EQ(alien.agent->speed, 7.5f);
    EXPECT_LT(Horizontal(alien.agent->Destination(), {4, 0, 3}), 0.1f);
}

TEST_F(ChaserTest, StopFreezesEveryChaseLoopAndKeepsTheRun) {
    for (const char* name : {"Brakka", "Scourella"}) {
        SCOPED_TRACE(name);
        LoadCharacters(AllFour());
        game::NpcControl& npc = Character(name);
        Call(name, "Chase");
        Seconds(0.2f);
        // If this starts another loop beside the first, Stop has to end both. Ending just the
        // newest would leave the older one steering.
        Call(name, "Chase");  // a second chase without a stop in between
        Call(name, "Stop");
        player->PlayerTeleport({4, 0, 3});
        // Spans two chase ticks, so a surviving loop would have moved the goal to (4, 0, 3).
        Seconds(1.2f);
        EXPECT_LT(Horizontal(npc.agent->Destination(), {0, 0, 0}), 0.1f) << "no loop steers any more";
        EXPECT_TRUE(npc.agent->Enabled());
        EXPECT_TRUE(npc.isRun);
        EXPECT_FLOAT_EQ(Forward(npc), 1.5f);

        // Stop leaves isRun set, so a later walk to a waypoint still goes at running speed.
        npc.MoveToTarget(1, false);
        EXPECT_FLOAT_EQ(npc.agent->speed, 7.5f) << "the run flag from the chase still holds";
        Step(1, kStepDt);
        EXPECT_FLOAT_EQ(Forward(npc), 1.5f);
        EXPECT_TRUE(WalkEnds(npc));
    }
}

TEST_F(ChaserTest, BrakkaWandersBetweenItsWaypointsButNeverToTheFirst) {
    // The second and third waypoints lie 0.6 from the first and about 0.85 from each other, all
    // under the distance of 1 that counts as reached.
    LoadCharacters({Placed("Brakka", {20, 0, 0}, {{{20, 0, 0}, 0}, {{20.6f, 0, 0}, 0}, {{20, 0, 0.6f}, 0}})});
    auto& brakka = Character<game::BrakkaControl>("Brakka");
    std::set<std::string> drawn;
    // The draw is random, so it is repeated. If the first waypoint came up one time in three, it
    // would stay unseen in 60 draws with a chance of about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) {
        brakka.RanDomPoint();
        // Half of the 0.6 between waypoints is the dividing line, so the drawn point is told apart
        // without comparing floats exactly.
        drawn.insert(brakka.targetPoint.x > 20.3f ? "W1" : brakka.targetPoint.z > 0.3f ? "W2" : "W0");
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"W1", "W2"}));

    // Set beforehand so that the check below shows CanAttack(false) clearing the run, not a flag
    // that was false anyway.
    brakka.isRun = true;
    brakka.CanAttack(false);
    EXPECT_FALSE(brakka.canKillPLayer);
    EXPECT_FALSE(brakka.isRun);
    EXPECT_FLOAT_EQ(brakka.offset, 1.0f);
    EXPECT_FLOAT_EQ(brakka.agent->speed, 5.0f);
    EXPECT_TRUE(brakka.agent->Enabled());
    EXPECT_TRUE(brakka.ismove);
    EXPECT_FLOAT_EQ(Forward(brakka), 1.0f);
    // Every goal is under 1 away: reached at each check, and a new one is drawn at once.
    for (int check = 0; check < 3; ++check) {
        Seconds(1.0f);
        EXPECT_TRUE(brakka.IsWalking());
        EXPECT_NE(brakka.targetPoint, (Vector3{20, 0, 0}));
    }

    brakka.SetPosition(0);
    // Placing the character must also end the wander. The wait covers two of its one-second
    // checks, either of which would send it off again.
    Seconds(2.5f);
    EXPECT_FALSE(brakka.ismove) << "a placed character does not wander off again";
    EXPECT_EQ(Forward(brakka), 0.0f);
    EXPECT_EQ(brakka.GetTransform().Position(), (Vector3{20, 0, 0}));
}

TEST_F(ChaserTest, BrakkaWithOneWaypointDoesNotWander) {
    // The first waypoint is never drawn, so a single one leaves nothing to choose. Both operations
    // must then warn and leave the agent off and the goal at zero.
    LoadCharacters({Placed("Brakka", {20, 0, 0}, {{{20, 0, 0}, 0}})});
    auto& brakka = Character<game::BrakkaControl>("Brakka");
    for (const char* method : {"RanDomPoint", "RanDomMove"}) {
        SCOPED_TRACE(method);
        log.Clear();
        Call("Brakka", method);
        EXPECT_TRUE(log.Contains("fewer than two waypoints", LogLevel::Warning)) << log.Dump();
        EXPECT_FALSE(brakka.ismove);
        EXPECT_FALSE(brakka.agent->Enabled());
        EXPECT_EQ(brakka.targetPoint, Vector3{});
    }
}

TEST_F(ChaserTest, KillAttacksDiesAfterTheDelayAndPullsTheCameraIn) {
    struct Case {
        const char* name;
        float delay;
        bool chases;     // chased before the kill (else walking)
        bool stops;      // the kill ends the routine, the agent and the blend
        bool keepsChase;
    };
    // The three chasers stop dead on a kill: agent off and blend 0. Varnholt is killed from a
    // walk, and its agent and blend stay as they were.
    const Case cases[] = {
        {"Alien", 1.25f, true, true, false},
        {"Brakka", 2.0f, true, true, true},
        {"Scourella", 1.5f, true, true, true},
        {"Varnholt", 1.5f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadCharacters(AllFour());
        game::NpcControl& npc = Character(c.name);
        if (c.chases) {
            Call(c.name, "Chase");
        } else {
            npc.MoveToTarget(2, false);
        }
        Seconds(0.2f);
        // Taken before the kill, because Varnholt's blend is expected to be the same afterwards.
        const float blend = Forward(npc);
        Call(c.name, "KillPlayer");
        EXPECT_TRUE(npc.animator->GetBool(game::Constant::IsAttack));
        EXPECT_TRUE(player->isDie);
        EXPECT_EQ(npc.agent->Enabled(), !c.stops);
        EXPECT_EQ(Forward(npc), c.stops ? 0.0f : blend);
        // FindComponent serves as a type test here: it gives null for the other characters, so
        // each block runs for its own type.
        if (auto* alien = FindComponent<game::AlienControl>(c.name)) {
            EXPECT_FALSE(alien->isChase);
        }
        if (auto* brakka = FindComponent<game::BrakkaControl>(c.name)) {
            EXPECT_TRUE(brakka->isChase);
            EXPECT_FALSE(brakka->canKillPLayer);
        }
        if (auto* scourella = FindComponent<game::ScourellaControl>(c.name)) {
            EXPECT_TRUE(scourella->isChase);
            EXPECT_FALSE(scourella->canKillPLayer);
        }

        Seconds(0.6f);
        EXPECT_LT(Vector3::Distance(PlayerCamera().Position(), kKillPosition), 1e-3f);
        EXPECT_TRUE(Quaternion::Approx(PlayerCamera().Rotation(), Quaternion::Euler(kKillEuler), 1e-3f));
        // With the 0.6 s already passed this stops 0.1 s short of the delay, and the next wait
        // ends 0.1 s after it. For Alien's 1.25 s the two looks come at 1.15 s and 1.35 s.
        Seconds(c.delay - 0.7f);
        EXPECT_FALSE(DeathScreen().ActiveSelf()) << "the death screen waits for the character's delay";
        Seconds(0.2f);
        EXPECT_TRUE(DeathScreen().ActiveSelf());
        EXPECT_FALSE(log.Contains("", LogLevel::Warning)) << log.Dump();
    }
}

TEST_F(ChaserTest, ArmedKillsHappenOncePerArming) {
    struct Case {
        const char* name;
        bool guarded;
    };
    const Case cases[] = {{"Alien", false}, {"Brakka", true}, {"Scourella", true}, {"Varnholt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadCharacters(AllFour());
        game::NpcControl& npc = Character(c.name);
        Call(c.name, "KillPlayer");
        ASSERT_TRUE(player->isDie);
        player->Revive();
        // No frame has run to use up the trigger of the first kill. Left set, it would look like a
        // second attack.
        npc.animator->ResetTrigger(game::Constant::IsAttack);

        Call(c.name, "KillPlayer");
        EXPECT_EQ(player->isDie, !c.guarded);
        EXPECT_EQ(npc.animator->GetBool(game::Constant::IsAttack), !c.guarded);
        if (!c.guarded) continue;
        // A kill by Brakka or Scourella uses up canKillPLayer, and reviving the player does not
        // give it back, so the test sets it by hand.
        if (auto* brakka = FindComponent<game::BrakkaControl>(c.name)) brakka->canKillPLayer = true;
        if (auto* scourella = FindComponent<game::ScourellaControl>(c.name)) scourella->canKillPLayer = true;
        Call(c.name, "KillPlayer");
        EXPECT_TRUE(player->isDie) << "re-armed";
    }
}

TEST_F(ChaserTest, NoKillOfAPlayerWhoIsAlreadyDead) {
    for (const char* name : {"Alien", "Brakka", "Scourella", "Varnholt"}) {
        SCOPED_TRACE(name);
        LoadCharacters(AllFour());
        game::NpcControl& npc = Character(name);
        if (std::string(name) != "Varnholt") Call(name, "Chase");
        // The player dies of something else first. The kill must then do nothing at all, which
        // includes keeping canKillPLayer for later.
        player->IsDie(1);
        Call(name, "KillPlayer");
        EXPECT_FALSE(npc.animator->GetBool(game::Constant::IsAttack));
        EXPECT_FALSE(Tweens::IsTweening(PlayerCamera().GetObject())) << "the death view stays";
        if (std::string(name) != "Varnholt") {
            EXPECT_TRUE(npc.agent->Enabled()) << "the chase goes on";
            EXPECT_FLOAT_EQ(Forward(npc), 1.5f);
        }
        if (auto* brakka = FindComponent<game::BrakkaControl>(name)) {
            EXPECT_TRUE(brakka->canKillPLayer);
        }
        if (auto* scourella = FindComponent<game::ScourellaControl>(name)) {
            EXPECT_TRUE(scourella->canKillPLayer);
        }
    }
}

TEST_F(ChaserTest, AttackAnimationShakesTheCameraAndPlaysItsSounds) {
    // The NpcAttack controller sends the same three events to every character, and not every one
    // has a method for each. The resulting log messages are announced here so that they do not
    // fail the test.
    ExpectFailure("animation event 'Hammer' has no receiver");
    ExpectFailure("animation event 'ScreamSfx' has no receiver");
    struct Case {
        const char* name;
        int killplayer, laserhit, scream;
    };
    const Case cases[] = {
        {"Alien", 1, 1, 0}, {"Brakka", 1, 0, 1}, {"Scourella", 1, 0, 1}, {"Varnholt", 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadCharacters(AllFour(), "NpcAttack");
        // The sound counts run on across the cases, so each case notes them first and checks the
        // difference.
        const int killplayer = testing_support::SoundStarts("killplayer");
        const int laserhit = testing_support::SoundStarts("laserhit");
        const int scream = testing_support::SoundStarts("scream");
        Call(c.name, "KillPlayer");
        Seconds(0.16f);  // the attack starts a frame later; its shake event is at 0.1 s
        EXPECT_TRUE(body->cameracontrol->mySequence.IsActive());
        // Brings the time to 0.46 s, past the last event at 0.3 s and well inside the attack's
        // length of 1 s, so each event has come once.
        Seconds(0.3f);
        EXPECT_EQ(testing_support::SoundStarts("killplayer") - killplayer, c.killplayer);
        EXPECT_EQ(testing_support::SoundStarts("laserhit") - laserhit, c.laserhit);
        EXPECT_EQ(testing_support::SoundStarts("scream") - scream, c.scream);
    }
}

TEST_F(ChaserTest, CharactersShakeTheCameraForTheirOwnTime) {
    struct Case {
        const char* name;
        const char* method;
        float duration;
    };
    const Case cases[] = {{"Alien", "PLayerShake", 1},    {"Alien", "Hammer", 1},      {"Brakka", "PLayerShake", 2},
                          {"Scourella", "PLayerShake", 0.5f}, {"Varnholt", "PLayerShake", 1}, {"Varnholt", "SakeCamPlayer", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "." + c.method);
        LoadCharacters(AllFour());
        Call(c.name, c.method);
        engine::TweenHandle& shake = body->cameracontrol->mySequence;
        // The handle is dereferenced on the next line, so the test must stop here if no shake was
        // started.
        ASSERT_TRUE(shake.IsActive());
        EXPECT_FLOAT_EQ(shake->Duration(), c.duration);
    }
}

}  // namespace
}  // namespace characters_test
