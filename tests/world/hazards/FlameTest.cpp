/*
 * Runs two flame jets on a stepped clock and checks when they burn, what their sound does and how
 * bought protection takes the damage away. LoadPassage puts both jets, built by Jet, under one
 * manager, and tests start them through it or singly. A burst enables a trigger box on the jet's
 * "Damage" child, while protection hides that child and leaves the box alone. Until counts from
 * the fixture's own clock, so time passed by other means is not included.
 */
#include <gtest/gtest.h>

#include "audio/ObjectSfx.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "tests/world/WorldScene.h"
#include "world/hazards/FlameShrower.h"
#include "world/hazards/FlameShrowerManager.h"

using namespace engine;
using namespace world_test;

namespace {

// startDelay is the wait before the first burst and timeDelay the pause between bursts. The damage
// box starts disabled, so it is on only once a burst has enabled it.
json Jet(const std::string& name, float startDelay, float timeDelay) {
    const std::string p = "Passage/" + name;
    return {{"name", name},
            {"components",
             {{{"type", "ParticleSystem"}},
              {{"type", "AudioSource"}, {"clip", "flame"}, {"loop", true}, {"playOnAwake", false}},
              {{"type", "ObjectSfx"}, {"audioSource", p + "#AudioSource"}, {"playerOnAwake", false}},
              {{"type", "FlameShrower"},
               {"boxCollider", p + "/Damage#BoxCollider"},
               {"fxFlameShrower", p + "#ParticleSystem"},
               {"objectSfx", p + "#ObjectSfx"},
               {"startDelay", startDelay},
               {"timeDelay", timeDelay}}}},
            {"children", {{{"name", "Damage"}, {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"enabled", false}}}}}}}};
}

class FlameTest : public WorldScene {
protected:
    void LoadPassage() {
        LoadWorld(json::array(
            {{{"name", "Passage"},
              {"position", {0, 0, -40}},
              {"components",
               {{{"type", "FlameShrowerManager"},
                 {"flameShrowers", {"Passage/Jet0#FlameShrower", "Passage/Jet1#FlameShrower"}},
                 {"ImmuteFireFx", "Passage/Shield"}}}},
              {"children", {Jet("Jet0", 1, 2), Jet("Jet1", 0, 4), {{"name", "Shield"}, {"active", false}}}}}}));
    }
    game::FlameShrowerManager& Manager() { return *FindComponent<game::FlameShrowerManager>("Passage"); }
    game::FlameShrower& JetAt(int i) { return *FindComponent<game::FlameShrower>("Passage/Jet" + std::to_string(i)); }
    // Both conditions are needed: between bursts the box is off, and under protection it stays
    // enabled on a hidden object.
    bool Burning(int i) { return JetAt(i).boxCollider->Enabled() && Shown("Passage/Jet" + std::to_string(i) + "/Damage"); }
    // Runs the clock to `t` seconds after the call that started it.
    void Until(float t) {
        // Runs only the difference: Until(1.5f) after Until(0.5f) passes 1 s. Times must therefore
        // rise within a test, unless clock_ is set back.
        Seconds(t - clock_);
        clock_ = t;
    }
    float clock_ = 0;
};

TEST_F(FlameTest, JetsBurnFiveSecondsThenPauseForTheirOwnDelay) {
    LoadPassage();
    Manager().StartBreathes();
    struct Sample {
        float t;
        bool jet0, jet1;  // jet 0: first burst at 1 s, pause 2 s; jet 1: at once, pause 4 s
    };
    // Jet 0 burns from 1 to 6 s and from 8 to 13 s, jet 1 from 0 to 5 s and from 9 to 14 s. The
    // samples keep at least 0.1 s away from these edges, so frame rounding cannot change them.
    const Sample samples[] = {{0.5f, false, true}, {1.5f, true, true},  {4.9f, true, true},   {5.5f, true, false},
                              {6.5f, false, false}, {8.5f, true, false}, {9.5f, true, true}, {13.5f, false, true}};
    for (Sample s : samples) {
        Until(s.t);
        SCOPED_TRACE("t = " + std::to_string(s.t));
        EXPECT_EQ(Burning(0), s.jet0);
        EXPECT_EQ(Burning(1), s.jet1);
    }
    EXPECT_EQ(JetAt(0).fxFlameShrower->PlayCount(), 2);
}

TEST_F(FlameTest, ABurstLoopsItsSoundAndItsEndStopsIt) {
    LoadPassage();
    JetAt(1).StartBreathe();
    Until(1);
    AudioSource& sound = *JetAt(1).objectSfx->audioSource;
    EXPECT_TRUE(sound.IsPlaying());
    Until(5.5f);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(FlameTest, StoppingOneJetLetsItsBurstFinishWhileStoppingAllEndsThemAtOnce) {
    LoadPassage();
    JetAt(1).StartBreathe();
    Until(1);
    JetAt(1).StopBreath();
    Until(4.9f);
    EXPECT_TRUE(Burning(1)) << "the running burst lasts its full time";
    // Without the stop, a second burst would run from 9 to 14 s and be seen here.
    Until(12);
    EXPECT_FALSE(Burning(1));
    EXPECT_EQ(JetAt(1).fxFlameShrower->PlayCount(), 1);

    LoadPassage();
    // The new passage starts its own timeline, so the clock must go back to 0 along with it.
    clock_ = 0;
    Manager().StartBreathes();
    Until(2);
    ASSERT_TRUE(Burning(0));
    Manager().StopBreathes();
    EXPECT_FALSE(JetAt(0).boxCollider->Enabled()) << "no damage box is left on";
    EXPECT_FALSE(Shown("Passage/Jet0"));
    Manager().StartBreathes();
    // Half a second after the restart, still within jet 0's start delay of 1 s.
    Until(2.5f);
    EXPECT_FALSE(Burning(0)) << "started again, it waits for its start delay";
}

TEST_F(FlameTest, AJetStartedTwiceRunsTwoCycles) {
    LoadPassage();
    JetAt(1).StartBreathe();
    JetAt(1).StartBreathe();
    // The second start does not replace the first: each cycle plays its own burst at once, so the
    // count is 2.
    Until(0.5f);
    EXPECT_EQ(JetAt(1).fxFlameShrower->PlayCount(), 2);
}

TEST_F(FlameTest, ProtectionRemovesTheDamageBoxesFor25ScaledSecondsAndASecondBuyRestartsIt) {
    LoadPassage();
    Manager().StartBreathes();
    Manager().ImmuteFire();
    Until(1.5f);
    EXPECT_FALSE(Shown("Passage/Jet0/Damage"));
    EXPECT_TRUE(JetAt(0).boxCollider->Enabled()) << "the jets keep their cycles";
    EXPECT_TRUE(Shown("Passage/Shield"));
    Until(10);
    Manager().ImmuteFire();
    // The first window alone would have ended at 25 s, so protection at 26 s must come from the
    // second buy.
    Until(26);
    EXPECT_FALSE(Shown("Passage/Jet0/Damage")) << "one window, 25 s from the second buy";
    Time::SetTimeScale(0);
    // These frames pass at time scale 0 and are left out of clock_. The window must still end at
    // 10 + 25 = 35 s of scaled time, which the next two waits bracket.
    Step(100, kStepDt);
    Time::SetTimeScale(1);
    Until(34.9f);
    EXPECT_TRUE(Shown("Passage/Shield")) << "paused time does not count";
    Until(35.2f);
    EXPECT_TRUE(Shown("Passage/Jet0/Damage"));
    EXPECT_TRUE(Shown("Passage/Jet1/Damage"));
    EXPECT_FALSE(Shown("Passage/Shield"));
}

TEST_F(FlameTest, TheDebugKeysPlayAndStopTheFirstJetsSoundOnly) {
    LoadPassage();
    // No jet has been started, so a sound heard here can come only from the key.
    Input::Script().KeyDown(KeyCode::K);
    Step(1, kStepDt);
    EXPECT_TRUE(JetAt(0).objectSfx->audioSource->IsPlaying());
    EXPECT_FALSE(JetAt(1).objectSfx->audioSource->IsPlaying());
    Input::Script().KeyUp(KeyCode::K);
    Input::Script().KeyDown(KeyCode::L);
    Step(2, kStepDt);
    EXPECT_FALSE(JetAt(0).objectSfx->audioSource->IsPlaying());
    Input::Script().KeyUp(KeyCode::L);
}

}  // namespace
