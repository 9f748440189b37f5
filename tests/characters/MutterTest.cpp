/*
 * Counts the mutters of an alien whose chain repeats every 0.5 s, through both the event's notes
 * and the sound's starts. StartMutter mutters at once if the drone is steered, and each later turn
 * checks the player's control state again. A turn that finds the player walking ends the chain for
 * good, until another StartMutter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/AlienMutterControl.h"
#include "core/player/Player.h"
#include "support/AudioRig.h"
#include "tests/characters/FightScene.h"

using namespace engine;
using namespace fight_test;

namespace {

// A mutter every 0.5 s while the drone is steered.
class MutterTest : public FightScene {
protected:
    // Both play-on-awake flags are off, so each start of the clip that the tests count comes from
    // a mutter.
    void LoadAlien() {
        LoadWorld(json::array({{{"name", "Alien"},
                                {"components",
                                 {{{"type", "AudioSource"}, {"clip", "mutter"}, {"playOnAwake", false}},
                                  {{"type", "ObjectSfx"}, {"audioSource", "Alien#AudioSource"}, {"playerOnAwake", false}},
                                  {{"type", "AlienMutterControl"},
                                   {"mutter", world_test::Note("mutter")},
                                   {"sfx", "Alien#ObjectSfx"},
                                   {"timeDelay", 0.5}}}}}}));
    }
    game::AlienMutterControl& Alien() { return *FindComponent<game::AlienMutterControl>("Alien"); }
    void Steer(game::ControlState state) { player->controlState = state; }
    static int Mutters() { return static_cast<int>(Notes().size()); }
};

TEST_F(MutterTest, MuttersAtOnceAndThenEveryIntervalWhileTheDroneIsSteered) {
    struct Case {
        const char* name;
        bool droneAtStart;
        float walkAt;  // when the player is back in the body; < 0: never
        float seconds;
        int mutters;
    };
    // Mutters fall at 0, 0.5 and 1 s, so 1.1 s holds three. Walking at 0.4 s leaves only the
    // first, and walking at 0.7 s the first two.
    const Case cases[] = {
        {"steering the drone", true, -1, 1.1f, 3},
        {"back in the body before the second", true, 0.4f, 2, 1},
        {"back in the body after the second", true, 0.7f, 2, 2},
        {"walking from the start", false, -1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadAlien();
        Steer(c.droneAtStart ? game::ControlState::DroneControl : game::ControlState::PlayerControl);
        Alien().StartMutter();
        if (c.walkAt >= 0) {
            Seconds(c.walkAt);
            Steer(game::ControlState::PlayerControl);
            Seconds(c.seconds - c.walkAt);
        } else {
            Seconds(c.seconds);
        }
        EXPECT_EQ(Mutters(), c.mutters);
        EXPECT_EQ(testing_support::SoundStarts("mutter"), c.mutters);
        // A later return to the drone does not bring it back.
        Steer(game::ControlState::DroneControl);
        const int before = Mutters();
        Seconds(1.5f);
        // The unbroken chain goes on from 1.1 s with mutters at 1.5, 2 and 2.5 s, hence 3.
        EXPECT_EQ(Mutters() - before, c.walkAt >= 0 || !c.droneAtStart ? 0 : 3);
    }
}

TEST_F(MutterTest, FinishingStopsTheChainAndASecondStartReplacesTheFirst) {
    LoadAlien();
    Steer(game::ControlState::DroneControl);
    Alien().FinishMutter();  // nothing to stop yet
    Alien().StartMutter();
    Seconds(0.2f);
    Alien().StartMutter();
    EXPECT_EQ(Mutters(), 2) << "each start mutters at once";
    // The second start, at 0.2 s, puts the next mutters at 0.7 and 1.2 s. If the first chain were
    // still alive, 0.5 and 1 s would add two more.
    Seconds(1.2f);
    EXPECT_EQ(Mutters(), 4) << "one chain, from the second start";
    Alien().FinishMutter();
    Seconds(2);
    EXPECT_EQ(Mutters(), 4) << "finished: no chain goes on";
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

// Mutter alone neither checks the control state nor starts a chain, so the extra second adds
// nothing.
TEST_F(MutterTest, AMutterByHandCountsWhateverIsSteered) {
    LoadAlien();
    Alien().Mutter();
    EXPECT_EQ(Notes(), std::vector<std::string>{"mutter"});
    EXPECT_EQ(testing_support::SoundStarts("mutter"), 1);
    Seconds(1);
    EXPECT_EQ(Mutters(), 1);
}

}  // namespace
