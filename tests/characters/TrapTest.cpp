/*
 * Tests a trap door that slams out and slides back, and the zone that catches the alien when the
 * trap is fired. LoadTrap places both with a chasing alien and two decoys; Put moves a body and
 * runs a frame so that the zone sees the contact. Door tests fire the door directly with OnActive,
 * while zone tests go through TrapAlien, which starts the door and decides the alien's fate from
 * the contacts seen so far. The bodies have to be moved before the trap is fired.
 */
#include <gtest/gtest.h>

#include <functional>

#include "characters/AlienControl.h"
#include "characters/TrapToAlien.h"
#include "platform/navigation/NavAgent.h"
#include "tests/characters/FightScene.h"
#include "world/traps/TrapDoor.h"

using namespace engine;
using namespace fight_test;

namespace {

constexpr int kAlienId = 7;
// The zone's box is 4 long, from z 38 to 42. The two positions below lie 10 short of its centre
// and 10 beyond it, well clear of the box.
const Vector3 kZone{0, 0, 40};
const Vector3 kOutside{0, 0, 30};
const Vector3 kPast{0, 0, 50};

class TrapTest : public FightScene {
protected:
    void SetUp() override {
        FightScene::SetUp();
        content->AddFile("animators/Alien.json",
                         {{"parameters", {{{"name", "Forward"}, {"type", "float"}}, {{"name", "IsAttack"}, {"type", "trigger"}}}},
                          {"defaultState", "Idle"},
                          {"states", {{{"name", "Idle"}, {"loop", true}}}}});
    }

    // The trap door "Trap" (its moving part "Trap/Part") 4 east of the zone "Zone"; the alien
    // "Alien" outside, chasing; "Other" a body with another id, "Crate" one without any.
    void LoadTrap(game::Direction axis = game::Direction::Y, float duration = 0.5f, int alienId = kAlienId) {
        // The bodies are kinematic, so they stay where a test puts them; `extra` adds the
        // components that tell the alien, "Other" and "Crate" apart.
        auto body = [](const std::string& name, Vector3 at, json extra) {
            json components = {{{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}},
                               {{"type", "Rigidbody"}, {"isKinematic", true}}};
            for (const json& c : extra) components.push_back(c);
            return json{{"name", name}, {"position", Vec(at)}, {"components", components}};
        };
        json alien = body("Alien", kOutside,
                          json::array({{{"type", "CharactorSensor"}, {"id", kAlienId}},
                                       {{"type", "AlienControl"}, {"animator", "Alien#Animator"}, {"agent", "Alien#NavAgent"}},
                                       {{"type", "Animator"}, {"controller", "Alien"}},
                                       {{"type", "NavAgent"}}}));
        // With the default duration the door waits until 0.2 s, slams until 0.7 s, rests until 1.1
        // s and is back at about 2.1 s. The times in the tests below are picked from these phases.
        LoadWorld(json::array(
            {{{"name", "Trap"},
              {"position", {4, 0, 40}},
              {"components",
               {{{"type", "TrapDoor"},
                 {"complete", world_test::Note("complete")},
                 {"finish", world_test::Note("finish")},
                 {"trapTrans", "Trap/Part"},
                 {"timeDelay", 0.2},
                 {"timeDelayTurnBack", 0.4},
                 {"duration", duration},
                 {"durationTurnBack", 1},
                 {"range", 2},
                 {"direction", axis == game::Direction::X ? "X" : axis == game::Direction::Y ? "Y" : "Z"}}}},
              {"children", {{{"name", "Part"}}}}},
             {{"name", "Zone"},
              {"position", Vec(kZone)},
              {"components",
               {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 4, 4}}},
                {{"type", "TrapToAlien"},
                 {"success", world_test::Note("caught")},
                 {"m_collider", "Zone#BoxCollider"},
                 {"trapDoor", "Trap#TrapDoor"},
                 {"alienControl", "Alien#AlienControl"},
                 {"alienId", alienId}}}}},
             alien,
             body("Other", kOutside + Vector3{20, 0, 0}, json::array({{{"type", "CharactorSensor"}, {"id", 3}}})),
             body("Crate", kOutside + Vector3{-20, 0, 0}, json::array())}));
        // Starts the chase, so that a test can tell whether firing the trap stops it.
        Alien().Chase();
    }

    game::TrapDoor& Door() { return *FindComponent<game::TrapDoor>("Trap"); }
    game::TrapToAlien& Zone() { return *FindComponent<game::TrapToAlien>("Zone"); }
    game::AlienControl& Alien() { return *FindComponent<game::AlienControl>("Alien"); }
    Vector3 Part() { return Find("Trap/Part")->GetTransform().LocalPosition(); }
    // Contacts are handled while a frame runs, so the zone's flags would be out of date without
    // this step.
    void Put(const std::string& path, Vector3 at) {
        Find(path)->GetTransform().SetPosition(at);
        Step(1, kStepDt);
    }
};

// Both moves run at an even speed. 13 frames are 0.26 s of the 0.5 s slam, which is 0.52 of the
// way out; 23 frames are 0.46 s of the 1 s return, which leaves 0.54 of it. The part moves in
// local space by the range of 2, along the chosen axis.
TEST_F(TrapTest, TheDoorSlamsOutAlongItsAxisAndSlidesBack) {
    struct Case {
        game::Direction axis;
        Vector3 out;
    };
    for (Case c : {Case{game::Direction::X, {2, 0, 0}}, Case{game::Direction::Y, {0, 2, 0}}, Case{game::Direction::Z, {0, 0, 2}}}) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        LoadTrap(c.axis);
        Door().OnActive();
        Seconds(0.18f);
        EXPECT_EQ(Part(), Vector3{}) << "still waiting";
        Seconds(0.26f);  // 13 frames of the 0.5 s slam
        EXPECT_NEAR((Part() - c.out * 0.52f).Magnitude(), 0, 1e-4f);
        EXPECT_TRUE(Notes().empty());
        Seconds(0.3f);
        // Compared without a tolerance: the slam has to finish on the pose itself, not on the last
        // fraction a frame reached.
        EXPECT_EQ(Part(), c.out) << "the end pose, exactly";
        EXPECT_EQ(Notes(), std::vector<std::string>{"complete"});
        EXPECT_EQ(Sounds(), std::vector<std::string>{"slammachine"});
        Seconds(0.3f);
        EXPECT_EQ(Part(), c.out) << "waiting to return";
        Seconds(0.5f);  // 23 frames of the 1 s return
        EXPECT_NEAR((Part() - c.out * 0.54f).Magnitude(), 0, 1e-4f);
        Seconds(0.6f);
        EXPECT_EQ(Part(), Vector3{});
        EXPECT_EQ(Notes(), (std::vector<std::string>{"complete", "finish"}));
    }
}

// With no slam to run, the end of the 0.2 s wait must bring the sound and the "complete" event in
// the same frame.
TEST_F(TrapTest, AZeroLengthSlamSoundsAsSoonAsTheWaitEnds) {
    LoadTrap(game::Direction::Y, 0);
    Door().OnActive();
    Seconds(0.2f);
    EXPECT_EQ(Notes(), std::vector<std::string>{"complete"});
    EXPECT_EQ(Sounds(), std::vector<std::string>{"slammachine"});
}

// The times fall into the phases in turn: 0.1 s and 0.4 s come before the slam ends at 0.7 s, so
// nothing is noted, while 1.0 s and 1.6 s come after it and keep "complete". The 3 s wait after
// the reset is longer than the whole sequence, so a timer that survived would move the part or add
// "finish".
TEST_F(TrapTest, AResetPutsThePartAtRestAndEndsTheSequence) {
    struct Case {
        const char* name;
        float at;  // seconds after the firing; -1: never fired
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"never fired", -1, {}},
        {"waiting to slam", 0.1f, {}},
        {"slamming", 0.4f, {}},
        {"waiting to return", 1.0f, {"complete"}},
        {"returning", 1.6f, {"complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTrap();
        if (c.at >= 0) {
            Door().OnActive();
            Seconds(c.at);
        }
        Door().ResetTrap();
        EXPECT_EQ(Part(), Vector3{});
        Seconds(3);
        EXPECT_EQ(Part(), Vector3{});
        EXPECT_EQ(Notes(), c.notes);
    }
}

// "Other" has the id 3 and "Crate" has no sensor, so neither may set the flag, and "Other" leaving
// may not clear it. The alien leaving on the far side swaps alienIsInside for alienIsFront. That
// second flag stays set when the alien comes back, so both can be true together.
TEST_F(TrapTest, TheZoneFollowsTheAlienOnlyByItsId) {
    LoadTrap();
    Put("Other", kZone);
    Put("Crate", kZone + Vector3{0.5f, 0, 0});
    EXPECT_FALSE(Zone().alienIsInside);
    Put("Alien", kZone);
    EXPECT_TRUE(Zone().alienIsInside);
    EXPECT_FALSE(Zone().alienIsFront);
    Put("Other", kOutside);
    EXPECT_TRUE(Zone().alienIsInside) << "another id leaving changes nothing";
    Put("Alien", kPast);
    EXPECT_FALSE(Zone().alienIsInside);
    EXPECT_TRUE(Zone().alienIsFront);
    Put("Alien", kZone);
    EXPECT_TRUE(Zone().alienIsInside);
    EXPECT_TRUE(Zone().alienIsFront) << "kept until a respawn clears it";
}

// The alien still carries the id 7; with -1 set on the zone, even the alien standing inside is
// ignored.
TEST_F(TrapTest, ANegativeAlienIdIsReportedAndNoContactCounts) {
    LoadTrap(game::Direction::Y, 0.5f, -1);
    Put("Alien", kZone);
    EXPECT_FALSE(Zone().alienIsInside);
    EXPECT_TRUE(log.Contains("Zone#TrapToAlien: alienId -1 is no character id")) << log.Dump();
}

// Inside, the alien stops, loses its agent and is hidden at 1 s, after the slam at 0.7 s. Still
// approaching, it stops and turns but keeps its agent, and AlienChase can send it on. Already
// through, it goes on chasing and does not turn. The trap lies 4 east of the zone, so from the
// centre it is at yaw 90, and from 10 short at atan(4 / 10), about 21.8 degrees.
TEST_F(TrapTest, FiringCatchesTheAlienOnlyWhenItStandsInside) {
    struct Case {
        const char* name;
        std::vector<Vector3> moves;  // where the alien goes, a frame each, before the firing
        bool stops;
        bool agentOn;
        bool caught;
        float yaw;  // where it faces a second after the firing
    };
    const Case cases[] = {
        {"inside", {kZone}, true, false, true, 90},
        {"still approaching", {}, true, true, false, 21.801409f},  // from 10 short of the zone
        {"already through", {kZone, kPast}, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTrap();
        for (Vector3 at : c.moves) Put("Alien", at);
        Zone().TrapAlien();
        EXPECT_TRUE(Zone().aliencanChase);
        EXPECT_EQ(Zone().canKillAlien, c.caught);
        EXPECT_EQ(Alien().isChase, !c.stops);
        EXPECT_EQ(Alien().agent->Enabled(), c.agentOn);
        Seconds(0.98f);
        EXPECT_TRUE(Find("Alien")->ActiveSelf());
        EXPECT_EQ(Notes(), std::vector<std::string>{"complete"}) << "the door slammed at 0.7 s";
        // Completes the second: a caught alien is hidden and "caught" is noted on this step and
        // not before.
        Step(1, kStepDt);
        EXPECT_EQ(!Find("Alien")->ActiveSelf(), c.caught);
        const std::vector<std::string> notes =
            c.caught ? std::vector<std::string>{"complete", "caught"} : std::vector<std::string>{"complete"};
        EXPECT_EQ(Notes(), notes);
        EXPECT_NEAR(Yaw("Alien"), c.yaw, 1e-3f);
        EXPECT_EQ(Part(), (Vector3{0, 2, 0})) << "the trap door slammed all the same";
        // Asks for the chase again. It resumes for the alien that was merely stopped, but the
        // caught one has to refuse.
        Zone().AlienChase();
        EXPECT_EQ(Alien().isChase, !c.caught) << "a caught alien chases no more";
    }
}

// The turn has an even speed, so half of its second gives 45 of the 90 degrees.
TEST_F(TrapTest, TheAlienTurnsToTheTrapOverASecond) {
    LoadTrap();
    Put("Alien", kZone);
    Zone().TrapAlien();
    Seconds(0.48f);  // with the step of the firing itself, half the turn
    EXPECT_NEAR(Yaw("Alien"), 45, 1e-3f);
}

// The alien is hidden while the zone still counts it as inside, so TrapAlien has to look at
// whether it is active as well as at the contact. Unlike in the cases above, aliencanChase stays
// false.
TEST_F(TrapTest, AHiddenAlienIsLeftAloneButTheDoorStillSlams) {
    LoadTrap();
    Put("Alien", kZone);
    Find("Alien")->SetActive(false);
    Zone().TrapAlien();
    EXPECT_FALSE(Zone().aliencanChase);
    EXPECT_FALSE(Zone().canKillAlien);
    // Just past the end of the slam at 0.7 s, so "complete" has been noted.
    Seconds(0.8f);
    EXPECT_EQ(Notes(), std::vector<std::string>{"complete"});
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

}  // namespace
