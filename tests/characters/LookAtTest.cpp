/*
 * Checks how a character's head aim gains and loses strength, by loading one character with one
 * target and reading the constraint's weight after a number of 0.02 s frames. While looking is on,
 * the weight chases a goal set by the target's direction. CanLookAt(false) hands it to a timed
 * fade to 0 instead, and CanLookAt(true) must stop that fade before the chase resumes, as both
 * write the same weight.
 */
#include <gtest/gtest.h>

#include "characters/NpcLookAt.h"
#include "platform/animation/MultiAimConstraint.h"
#include "tests/characters/FightScene.h"

using namespace engine;
using namespace fight_test;

namespace {

class LookAtTest : public FightScene {
protected:
    // "Npc" at (0, 0, 30) facing +z, its head aiming at "Target" with the given start weight.
    void LoadNpc(Vector3 target, float weight, bool on) {
        // With `on` false the weight is still exactly `weight` after loading; with it true the
        // first frame has already moved it by up to 0.04. "Other" is there for the change of
        // target.
        LoadWorld(json::array(
            {{{"name", "Target"}, {"position", Vec(target)}},
             {{"name", "Other"}, {"position", {-5, 1.5, 30}}},
             {{"name", "Npc"},
              {"position", {0, 0, 30}},
              {"components",
               {{{"type", "NpcLookAt"},
                 {"multiAimConstraint", "Npc/Head#MultiAimConstraint"},
                 {"targetTrans", "Target"},
                 {"canLockAt", on}}}},
              {"children", {Head("Target", weight)}}}}));
    }
    game::NpcLookAt& LookAt() { return *FindComponent<game::NpcLookAt>("Npc"); }
    float Weight() { return FindComponent<MultiAimConstraint>("Npc/Head")->Weight(); }
};

// The goal is 1.5 x the cosine of the target's angle off the character's forward, within 0..1;
// the weight swings towards it at 2 per second.
TEST_F(LookAtTest, TheWeightFollowsWhereTheTargetStands) {
    struct Case {
        const char* name;
        Vector3 target;
        float start;
        float seconds;
        float weight;
    };
    // Rising from 0 gives 0.04 + 2 x 0.24 = 0.52, and falling from 1 gives 0.96 - 0.48 = 0.48. At
    // 60 degrees the goal is 1.5 x 0.5 = 0.75. A target on the character itself has no direction
    // and counts as a goal of 0.
    const Case cases[] = {
        {"in front: rises at 2 per second", {0, 1.5f, 40}, 0, 0.24f, 0.52f},
        {"in front: full after half a second", {0, 1.5f, 40}, 0, 0.6f, 1},
        {"60 degrees off: three quarters", {8.660254f, 0, 35}, 0, 1, 0.75f},
        {"to the side: lets go", {10, 0, 30}, 1, 0.24f, 0.48f},
        {"to the side: none", {10, 0, 30}, 1, 1, 0},
        {"behind", {0, 0, 20}, 1, 1, 0},
        {"on the character itself", {0, 0, 30}, 1, 0.24f, 0.48f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadNpc(c.target, c.start, true);
        // The load's first frame already took one step; the rest are `seconds` later.
        const float first = std::clamp(c.start + (c.weight > c.start ? 0.04f : -0.04f), 0.0f, 1.0f);
        ASSERT_NEAR(Weight(), first, 1e-5f);
        Seconds(c.seconds);
        EXPECT_NEAR(Weight(), c.weight, 1e-4f);
    }
}

// The target is level with the head, 10 aside and 10 ahead, hence 45 degrees. There 1.5 x 0.707 is
// above 1, so the weight stays full and the head turns the whole way.
TEST_F(LookAtTest, TheHeadTurnsToTheTargetInFront) {
    LoadNpc({10, 1.5f, 40}, 1, true);
    Step(1, kStepDt);
    EXPECT_NEAR(Yaw("Npc/Head"), 45, 1e-3f);
    EXPECT_NEAR(Yaw("Npc"), 0, 1e-3f) << "only the head turns";
}

TEST_F(LookAtTest, SwitchingOffFadesOutOverASecond) {
    struct Case {
        const char* name;
        float start;
        int offCalls;
        float seconds;
        float weight;
    };
    // The fade loses 0.02 a frame from a weight of 1. Two calls take two first steps, so 0.04 +
    // 0.46 = 0.5; if both fades kept running, the weight would be far lower.
    const Case cases[] = {
        {"half way", 1, 1, 0.48f, 0.5f},  // the call itself takes the first step
        {"all the way", 1, 1, 1, 0},
        {"from 0 ends at once", 0, 1, 0.1f, 0},
        {"a second fade replaces the first", 1, 2, 0.46f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadNpc({0, 1.5f, 40}, c.start, false);
        for (int i = 0; i < c.offCalls; ++i) LookAt().CanLookAt(false);
        EXPECT_FALSE(LookAt().canLockAt);
        Seconds(c.seconds);
        EXPECT_NEAR(Weight(), c.weight, 1e-4f);
        Seconds(1);
        EXPECT_EQ(Weight(), 0.0f);
    }
}

TEST_F(LookAtTest, SwitchingBackOnDuringAFadeTakesOverFromWhereItWas) {
    // A second switch-off replaces the first fade, so switching on again stops every fade.
    for (int offCalls : {1, 2}) {
        SCOPED_TRACE(offCalls);
        LoadNpc({0, 1.5f, 40}, 1, false);
        for (int i = 0; i < offCalls; ++i) LookAt().CanLookAt(false);
        Seconds(0.5f - 0.02f * static_cast<float>(offCalls));
        ASSERT_NEAR(Weight(), 0.5f, 1e-4f);
        LookAt().CanLookAt(true);
        EXPECT_NEAR(Weight(), 0.5f, 1e-4f) << "switching on moves nothing by itself";
        // At 2 per second, 0.1 s adds 0.2. A fade still running would take back about 0.1 and
        // leave the weight near 0.6.
        Seconds(0.1f);
        EXPECT_NEAR(Weight(), 0.7f, 1e-4f) << "rising again, the fade stopped";
        EXPECT_FALSE(log.HasErrors()) << log.Dump();
    }
}

// The target is straight ahead, so the goal would be 1, and no fade was asked for either.
TEST_F(LookAtTest, WhileOffTheWeightStandsStill) {
    LoadNpc({0, 1.5f, 40}, 0.3f, false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Weight(), 0.3f);
}

TEST_F(LookAtTest, ANewTargetIsTheOneSourceAtFullWeight) {
    LoadNpc({0, 1.5f, 40}, 1, true);
    auto& aim = *FindComponent<MultiAimConstraint>("Npc/Head");
    // A second source, so the size check below proves that ChangeTarget replaces the whole list
    // and doesn't just swap its first entry.
    aim.data.sourceObjects.push_back({Ref<Transform>(&Find("Target")->GetTransform()), 0.5f});
    LookAt().ChangeTarget(Ref<Transform>(&Find("Other")->GetTransform()));
    ASSERT_EQ(aim.data.sourceObjects.size(), 1u);
    EXPECT_EQ(aim.data.sourceObjects[0].transform.Get(), &Find("Other")->GetTransform());
    EXPECT_EQ(aim.data.sourceObjects[0].weight, 1.0f);
    EXPECT_EQ(LookAt().targetTrans.Get(), &Find("Other")->GetTransform());
    Seconds(1);
    EXPECT_EQ(Weight(), 0.0f) << "the new target is off to the side";
}

}  // namespace
