/*
 * Sends one character along numbered waypoints and checks its pace, its arrival, its turn and the
 * state left behind by an interruption. MoveToTarget picks the pace, sets the agent going and
 * starts the walk; the frames stepped afterwards carry it to its end and then through the optional
 * turn. The tests read what the call and those frames share, such as ismove, the target point, the
 * agent's switch and the forward blend. Each case loads fresh characters, so none builds on
 * another's result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "characters/BrakkaControl.h"
#include "characters/CharacterScene.h"
#include "platform/Object.h"

using namespace engine;

namespace characters_test {
namespace {

// A walker at (15, 0, 0): W0 its own spot, W1 10 ahead facing +x, W2 right overhead (within 0.5
// horizontally, 3 up) facing -x, W3 behind it facing back.
CharacterSetup Walker(json fields = json::object()) {
    // Each waypoint is a position and a yaw in degrees. W2 lies sqrt(0.09 + 0.04) = 0.36 from the
    // start on the ground plane, so it counts as reached despite its height of 3.
    return {"Walker",
            "NpcControl",
            {15, 0, 0},
            {{{15, 0, 0}, 0}, {{15, 0, 10}, 90}, {{15.3f, 3, 0.2f}, -90}, {{5, 0, -10}, 180}},
            true,
            std::move(fields)};
}

class NpcControlTest : public CharacterScene {};

// Running multiplies both numbers by 1.5: blend 1 becomes 1.5 and speed 5 becomes 7.5. A waypoint
// within reach ends the walk inside MoveToTarget, so those cases have no arrival to wait for.
TEST_F(NpcControlTest, WalksRunsAndTurnsOnArrival) {
    struct Case {
        const char* name;
        int index;
        bool run, rotate;
        float turnTime;
        bool endsInCall;  // the waypoint is already within reach
        float blend, speed;
    };
    const Case cases[] = {
        {"walk", 1, false, false, 1, false, 1, 5},
        {"run", 1, true, false, 1, false, 1.5f, 7.5f},
        {"walk and turn", 1, false, true, 1, false, 1, 5},
        {"run and turn", 1, true, true, 0.5f, false, 1.5f, 7.5f},
        {"waypoint overhead", 2, false, false, 1, true, 1, 5},
        {"waypoint overhead, turn", 2, false, true, 1, true, 1, 5},
        {"turn of no length", 2, true, true, 0, true, 1.5f, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadCharacters({Walker({{"turnCalmVelocity", c.turnTime}})});
        game::NpcControl& npc = Character("Walker");
        const Quaternion before = npc.GetTransform().Rotation();
        // The flag has to be set first, because the pace is fixed when the walk begins.
        npc.isRun = c.run;
        npc.MoveToTarget(c.index, c.rotate);

        EXPECT_FLOAT_EQ(npc.offset, c.blend);
        EXPECT_FLOAT_EQ(npc.currentSpeed, c.speed);
        EXPECT_FLOAT_EQ(npc.agent->speed, c.speed);
        EXPECT_TRUE(npc.agent->Enabled());
        if (c.endsInCall) {
            EXPECT_FALSE(npc.ismove);
            // With a turn the blend has already dropped a little below 1; without one, or with a
            // turn time of 0, it is 0 as soon as the call returns.
            if (c.rotate && c.turnTime > 0) {
                EXPECT_GT(Forward(npc), 0.9f) << "the turn's first pass runs inside the call";
                EXPECT_LT(Forward(npc), 1.0f);
            } else {
                EXPECT_EQ(Forward(npc), 0.0f);
            }
        } else {
            EXPECT_TRUE(npc.ismove);
            Step(5, kStepDt);
            EXPECT_FLOAT_EQ(Forward(npc), c.blend);
            ASSERT_TRUE(WalkEnds(npc)) << log.Dump();
            EXPECT_LT(Horizontal(npc.GetTransform().Position(), npc.targetPoint), 0.5f);
            EXPECT_TRUE(npc.agent->Enabled()) << "the agent stops by itself";
        }
        if (c.rotate && c.turnTime > 0) {
            Step(1, kStepDt);
            EXPECT_GT(Forward(npc), 0.0f);
            EXPECT_LT(Forward(npc), 1.0f) << "the turn blends down from under 1, also after a run";
            // The extra 0.1 s takes the clock past the end of the turn, so the rotation must have
            // reached its target.
            Seconds(c.turnTime + 0.1f);
            EXPECT_TRUE(Quaternion::Approx(npc.GetTransform().Rotation(), npc.targetRot, 1e-3f));
        } else if (c.rotate) {
            EXPECT_TRUE(Quaternion::Approx(npc.GetTransform().Rotation(), before)) << "no turn at all";
        }
        Step(1, kStepDt);
        EXPECT_EQ(Forward(npc), 0.0f);
    }
}

// A second MoveToTarget redirects the walk under way: the destination becomes W3, but speed stays
// 5 and blend 1, although isRun would give a new walk 7.5 and 1.5.
TEST_F(NpcControlTest, ANewTargetDuringAWalkKeepsItsPace) {
    LoadCharacters({Walker()});
    game::NpcControl& npc = Character("Walker");
    npc.MoveToTarget(1, false);
    Seconds(0.3f);
    npc.isRun = true;
    npc.MoveToTarget(3, true);
    EXPECT_FLOAT_EQ(npc.agent->speed, 5.0f);
    EXPECT_LT(Horizontal(npc.agent->Destination(), {5, 0, -10}), 0.1f);
    Step(1, kStepDt);
    EXPECT_FLOAT_EQ(Forward(npc), 1.0f) << "the walk began at walking pace";
    ASSERT_TRUE(WalkEnds(npc));
    EXPECT_LT(Horizontal(npc.GetTransform().Position(), {5, 0, -10}), 0.5f);
    EXPECT_TRUE(npc.isRun) << "a walk leaves the run flag set";
}

// SetPosition moves and turns the character at once and switches the agent off. Exact equality a
// second later shows that the old walk moves it no further; the next MoveToTarget has to switch
// the agent on again.
TEST_F(NpcControlTest, PlacingDuringAWalkHoldsTheCharacterThere) {
    LoadCharacters({Walker()});
    game::NpcControl& npc = Character("Walker");
    npc.MoveToTarget(1, false);
    Seconds(0.5f);
    npc.SetPosition(3);
    const Vector3 placed{5, 0, -10};
    EXPECT_EQ(npc.GetTransform().Position(), placed);
    EXPECT_TRUE(Quaternion::Approx(npc.GetTransform().Rotation(), Quaternion::Euler(0, 180, 0)));
    EXPECT_FALSE(npc.agent->Enabled());
    Seconds(1);
    EXPECT_FALSE(npc.ismove);
    EXPECT_EQ(Forward(npc), 0.0f) << "the ended walk does not touch the blend";
    EXPECT_FALSE(npc.agent->Enabled());
    EXPECT_EQ(npc.GetTransform().Position(), placed);

    npc.MoveToTarget(0, false);
    EXPECT_TRUE(npc.agent->Enabled());
    ASSERT_TRUE(WalkEnds(npc));
    EXPECT_LT(Horizontal(npc.GetTransform().Position(), {15, 0, 0}), 0.5f);
}

TEST_F(NpcControlTest, DelayedWalkSwitchesTheAgentOnAtOnceAndWalksLater) {
    LoadCharacters({Walker()});
    game::NpcControl& npc = Character("Walker");
    // Placing the character first leaves the agent off, so the check after the next call shows
    // that the call itself enabled it.
    npc.SetPosition(0);
    npc.MoveToTarget(1, 1.0f, true);
    EXPECT_TRUE(npc.agent->Enabled());
    EXPECT_TRUE(npc.isrotation);
    // 0.9 s is just short of the 1 s wait; the further 0.2 s brings the clock to 1.1 s, just past
    // it.
    Seconds(0.9f);
    EXPECT_FALSE(npc.ismove);
    EXPECT_EQ(npc.targetPoint, (Vector3{15, 0, 0})) << "the waypoint is read when the wait is over";
    Seconds(0.2f);
    EXPECT_TRUE(npc.ismove);
    EXPECT_EQ(npc.targetPoint, (Vector3{15, 0, 10}));
    ASSERT_TRUE(WalkEnds(npc));
}

// A walk whose routine is gone (hidden character, stopped wander) must not block the next walk.
TEST_F(NpcControlTest, AWalkWithoutItsRoutineDoesNotBlockTheNextOne) {
    struct Case {
        const char* name;
        const char* character;
        std::function<void(game::NpcControl&)> interrupt;
    };
    const Case cases[] = {
        {"told to walk while hidden", "Walker",
         [](game::NpcControl& npc) {
             npc.GetObject().SetActive(false);
             npc.MoveToTarget(1, false);
             npc.GetObject().SetActive(true);
         }},
        {"hidden during a walk", "Walker",
         [this](game::NpcControl& npc) {
             npc.MoveToTarget(1, false);
             Seconds(0.3f);
             npc.GetObject().SetActive(false);
             Seconds(0.1f);
             npc.GetObject().SetActive(true);
         }},
        {"wander stopped", "Brakka",
         [this](game::NpcControl& npc) {
             // The cast holds because this case asks for Brakka, which is set up below with the
             // type BrakkaControl.
             auto& brakka = static_cast<game::BrakkaControl&>(npc);
             brakka.CanAttack(false);
             Seconds(0.3f);
             brakka.Stop();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brakka copies Walker's place and waypoints, so one set of end checks serves both
        // characters.
        CharacterSetup brakka = Walker();
        brakka.name = "Brakka";
        brakka.type = "BrakkaControl";
        LoadCharacters({Walker(), brakka});
        game::NpcControl& npc = Character(c.character);
        c.interrupt(npc);
        Step(1, kStepDt);
        EXPECT_FALSE(npc.IsWalking());

        npc.MoveToTarget(3, false);
        EXPECT_TRUE(npc.IsWalking());
        EXPECT_TRUE(WalkEnds(npc));
        EXPECT_LT(Horizontal(npc.GetTransform().Position(), {5, 0, -10}), 0.5f);
        EXPECT_EQ(Forward(npc), 0.0f) << "the walk ends standing";
    }
}

}  // namespace
}  // namespace characters_test
