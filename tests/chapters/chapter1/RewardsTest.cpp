/*
 * Checks what an advertisement reward grants and what a respawn restores, each from a freshly
 * loaded chapter. Rewards are started by name through hints, respawns by an index written into the
 * point manager, and in both tables a case prepares the scene, the loop triggers the call, and the
 * case checks the result. Success events are counted by listeners that a case must attach with
 * Count before the reward runs. The last test covers an index that has no handler.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/Item.h"
#include "core/PointManager.h"
#include "core/player/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/chapters/chapter1/Chapter1Scene.h"
#include "world/locks/ClickLock.h"

using namespace chapter1_test;
using engine::Vector3;

namespace {

// SetUp already leaves the chapter loaded and past its start-up. The two table tests load again
// for each case, while the last test uses this first load directly.
class RewardsTest : public Chapter1Scene {
protected:
    void SetUp() override {
        Chapter1Scene::SetUp();
        LoadChapter(true);
        Run(2.1f);
    }
    // A reward runs by name one frame after the advertisement grants it.
    void Reward(const std::string& name) {
        hints->CallBack(name);
        Run(kStepDt);
    }
    // A path that was never passed to Count also gives 0, so a check for 0 means something only
    // after Count has been called for that path.
    int Raised(const std::string& path) {
        int n = 0;
        for (auto& [p, count] : raised)
            if (p == path) n = count;
        return n;
    }
    // Counting begins at this call, so anything selected or opened earlier is left out. Cases use
    // that to tell the reward's own effect from their preparation.
    void Count(const std::string& path) {
        raised.push_back({path, 0});
        // The listener keeps an index, not a reference, because a later push_back can move the
        // vector's elements.
        const size_t i = raised.size() - 1;
        // A ClickLock is tried first and an Item otherwise, so the path must carry one of the two.
        // The casts to void give both branches of the conditional the same type.
        FindComponent<game::ClickLock>(path) ? void(FindComponent<game::ClickLock>(path)->success.AddListener(
                                                   [this, i] { ++raised[i].second; }))
                                             : void(FindComponent<game::Item>(path)->success.AddListener(
                                                   [this, i] { ++raised[i].second; }));
    }
    bool DroneButtons() { return ShownSelf("Canvas/Controls/Walk/Drone") && ShownSelf("Canvas/Controls/Walk/Teleport"); }
    std::string Music() {
        const auto& clip = game::AudioManager::ins->musicAudio->Clip();
        return clip ? clip->Name() : std::string();
    }

    std::vector<std::pair<std::string, int>> raised;
};

TEST_F(RewardsTest, EachRewardGrantsItsHelpAndNothingWhenItsTargetIsDone) {
    struct Case {
        const char* name;
        std::function<void()> before;
        const char* reward;
        std::function<void()> expect;
    };
    // A null before means that the reward is tried on the chapter just as it stands after the
    // start-up.
    const std::vector<Case> cases = {
        {"Callback0 sprints", nullptr, "Callback0", [&] { EXPECT_TRUE(input->isSprint); }},
        {"Callback1 hands over both batteries and starts the drone once",
         [&] {
             // The step is run first because the batteries belong to it, and the listeners are
             // added after that.
             RunStep(2);
             Count("Battery1");
             Count("Battery2");
         },
         "Callback1",
         [&] {
             EXPECT_TRUE(chapter->takeAllBaterry);
             EXPECT_EQ(chapter->numberBattery, 2);
             EXPECT_FALSE(ShownSelf("Battery1") || ShownSelf("Battery2"));
             // Both batteries go through their normal success event, which is why the count, the
             // buttons and the next offer come out as they do when the player picks them up. Only
             // one pickup sound is heard for the pair.
             EXPECT_EQ(Raised("Battery1") + Raised("Battery2"), 2);
             EXPECT_EQ(testing_support::SoundStarts("pickup"), 1);
             EXPECT_EQ(testing_support::SoundStarts("click"), 0) << "selected without their own sound";
             EXPECT_TRUE(DroneButtons());
             EXPECT_TRUE(ShownSelf("Canvas/DroneTutorial"));
             EXPECT_EQ(Offer(), "1/H0/CB0/Callback0");
         }},
        {"Callback1 after one battery still finishes the pair",
         [&] {
             // One battery is already counted when the reward comes, so it must add one more: the
             // expected total is 2, not 3.
             RunStep(2);
             FindComponent<game::Item>("Battery1")->Select();
         },
         "Callback1",
         [&] {
             EXPECT_EQ(chapter->numberBattery, 2);
             EXPECT_TRUE(DroneButtons());
         }},
        {"Callback1 once both batteries are found does nothing",
         [&] {
             RunStep(2);
             FindComponent<game::Item>("Battery1")->Select();
             FindComponent<game::Item>("Battery2")->Select();
             // Finding the second battery opened the overlay. It is closed here so that the later
             // check can tell whether the reward opened it again.
             game::UIManager::ins->OnTutorialDroneControl(false);
             // Added after both batteries were taken, so a count above 0 could only come from the
             // reward selecting one again.
             Count("Battery1");
         },
         "Callback1",
         [&] {
             EXPECT_FALSE(chapter->takeAllBaterry);
             EXPECT_EQ(Raised("Battery1"), 0);
             EXPECT_EQ(testing_support::SoundStarts("pickup"), 0);
             EXPECT_FALSE(ShownSelf("Canvas/DroneTutorial"));
         }},
        {"Callback2 protects from the flames", nullptr, "Callback2", [&] { EXPECT_TRUE(ShownSelf("Flames/Fx")); }},
        {"Callback4 opens the second drone switch", [&] { Count("Lock1"); }, "Callback4",
         [&] {
             // Lock0 is checked as well, to show that the reward opens one particular switch and
             // not both.
             EXPECT_TRUE(FindComponent<game::ClickLock>("Lock1")->isOpen);
             EXPECT_FALSE(FindComponent<game::ClickLock>("Lock0")->isOpen);
             EXPECT_EQ(Raised("Lock1"), 1);
         }},
        {"Callback4 on an open switch does nothing",
         [&] {
             // The switch is opened the way the drone does it, and only then counted. The loop
             // clears the sound trace after this, so the unlock sound made here is not mistaken
             // for a second one.
             FindComponent<game::ClickLock>("Lock1")->OnConllisonDrone({});
             Count("Lock1");
         },
         "Callback4",
         [&] {
             EXPECT_EQ(Raised("Lock1"), 0);
             EXPECT_EQ(testing_support::SoundStarts("unlock"), 0) << "no second unlock";
         }},
        {"Callback5 jumps further", nullptr, "Callback5", [&] { EXPECT_EQ(body->multiplier, 2); }},
        {"Callback6 sets the next offer", nullptr, "Callback6", [&] { EXPECT_EQ(Offer(), "3/H11/CB0/Callback0"); }},
        {"Callback8 selects the hidden group",
         [&] {
             Count("Hidden1");
             Count("Hidden2");
         },
         "Callback8",
         [&] {
             EXPECT_EQ(Raised("Hidden1") + Raised("Hidden2"), 2);
             EXPECT_FALSE(ShownSelf("Hidden1") || ShownSelf("Hidden2"));
         }},
        {"Callback8 once the group is taken does nothing",
         [&] {
             FindComponent<game::Item>("Hidden1")->Select();
             FindComponent<game::Item>("Hidden2")->Select();
             Count("Hidden1");
         },
         "Callback8", [&] { EXPECT_EQ(Raised("Hidden1"), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases count the same path, such as Battery1, and each must begin without the
        // entries of the one before.
        raised.clear();
        LoadChapter(true);
        Run(2.1f);
        engine::AudioSystem::Current().Trace().Clear();
        if (c.before) c.before();
        // Cleared again after the preparation, which may make sounds of its own, so SoundStarts in
        // the checks sees the reward alone.
        engine::AudioSystem::Current().Trace().Clear();
        Reward(c.reward);
        c.expect();
        EXPECT_FALSE(log.HasErrors()) << log.Dump();
    }
}

TEST_F(RewardsTest, RespawnsPutThePlayerBackAndReplayTheirStretch) {
    // index picks both the respawn handler, Revive0 for 0 and so on, and the entry of kRespawn
    // where the player must end up.
    struct Case {
        const char* name;
        int index;
        std::function<void()> before;
        std::function<void()> expect;
    };
    const std::vector<Case> cases = {
        {"Revive0 with the water stone takes the suit off", 0,
         [&] {
             // Wearing the suit and holding the water stone is the state in which leaving the pool
             // takes the suit off, and the respawn must do the same.
             chapter->WearDivingsuit();
             chapter->TakeWaterStone();
         },
         [&] {
             EXPECT_FALSE(ShownSelf("Suit"));
             EXPECT_TRUE(ShownSelf("DeadZone"));
         }},
        {"Revive0 without the water stone keeps the suit on", 0, [&] { chapter->WearDivingsuit(); },
         [&] { EXPECT_TRUE(ShownSelf("Suit")); }},
        {"Revive0 with the suit already off", 0, [&] { chapter->takeWaterStone = true; },
         [&] {
             // Only the flag was set and no suit was put on, so there is nothing for the handler
             // to take off.
             EXPECT_FALSE(ShownSelf("Suit"));
             EXPECT_FALSE(ShownSelf("Player/Hands/Remote")) << "the suit's hand-over did not run";
         }},
        {"Revive1", 1, nullptr, [&] { EXPECT_EQ(chapter->step, 0); }},
        {"Revive2 replays the reveal from whatever step", 2,
         [&] {
             // After 4.2 seconds the reveal has run through to the chase in step 6. The step and
             // the kill flag are then overwritten with values the replay has to replace, 9 by 4
             // and false by true, so leftovers can't pass the check.
             chapter->TakeLightStone();
             Run(4.2f);
             ASSERT_EQ(chapter->step, 6);
             chapter->step = 9;
             brakka->canKillPLayer = false;
         },
         [&] {
             EXPECT_EQ(chapter->step, 4);
             EXPECT_TRUE(brakka->canKillPLayer);
             EXPECT_FALSE(Shown("Canvas/Controls")) << "the reveal takes the controls again";
             Vector3 w0{15, 0, 5};
             EXPECT_NEAR(Vector3::Distance(brakka->GetTransform().Position(), w0), 0, 0.3f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadChapter(true);
        Run(2.1f);
        if (c.before) c.before();
        // Gives the preparation time to finish before the death. Putting on the suit, for one,
        // holds the controls for more than half a second.
        Run(3);
        // An ASSERT inside before leaves only that lambda, so the failure has to be looked for
        // here to end the test.
        if (::testing::Test::HasFatalFailure()) return;
        player->IsDie(0);
        Run(kStepDt * 2);
        // Written directly, so a case needn't walk the player to the matching point. It must be in
        // place before RespawmManager is called.
        revives->pointManager->indexRespawnPoint = c.index;
        revives->RespawmManager();
        Run(2 * kStepDt);
        EXPECT_FALSE(player->isDie);
        const Vector3 p = BodyTransform().Position();
        EXPECT_NEAR(Vector3::Distance(p, kRespawn[c.index]), 0, 0.05f);
        // This matters most for Revive2, where the chase had already changed the music to another
        // track.
        EXPECT_EQ(Music(), "track0");
        c.expect();
    }
}

// The player must come back to life even though no method matches the index. The failure is
// announced before it happens, so the message stays readable in the log while HasErrors remains
// false.
TEST_F(RewardsTest, ARespawnIndexWithoutAHandlerOnlyRevives) {
    ExpectFailure("Trying to Invoke method: ReviveChapter1.Revive3 couldn't be called");
    player->IsDie(0);
    Run(kStepDt);
    revives->pointManager->indexRespawnPoint = 3;
    revives->RespawmManager();
    Run(2 * kStepDt);
    EXPECT_FALSE(player->isDie);
    EXPECT_TRUE(log.Contains("Revive3")) << log.Dump();
    EXPECT_FALSE(log.HasErrors());
}

}  // namespace
