/*
 * Follows a hint offer from the notice to the player's choice, in scenes built by the hint
 * fixture. Raising an offer sounds the notice and fills the panel; about 60 frames later the panel
 * opens and stops time and music. The tests then either watch an advertisement or continue, and
 * check the panel, the time scale, the music and the rewards noted by the chapter's probe.
 * HintSetup decides whether the advertising facade exists and whether advertisements are on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ui/HintScene.h"

using engine::Time;
using hint_test::HintSetup;

namespace {

class PopUpTest : public hint_test::HintScene {
protected:
    std::string Text(const std::string& path) { return FindComponent<engine::Text>(path)->text; }

    // Raises the offer "H0"/"CB0"/"Callback0" now and runs until its panel is up.
    void OpenPanel() {
        PopUp().OnPopUp("pic1", "H0", "CB0", "Callback0");
        // One frame more than the one-second delay at 60 frames per second.
        Step(61);
        ASSERT_TRUE(Shown("Canvas/Hint/Panel"));
    }
};

TEST_F(PopUpTest, TheNoticeSoundsAtOnceAndThePanelStopsTimeOneSecondLater) {
    for (bool ownReference : {true, false}) {
        SCOPED_TRACE(ownReference ? "own audio reference" : "falls back to the scene's audio manager");
        HintSetup s;
        s.popUpSoundSet = ownReference;
        Load(s);
        PopUp().OnPopUp("pic1", "H0", "CB0", "Callback0");
        EXPECT_EQ(NoticeSounds(), 1);
        EXPECT_TRUE(Shown("Canvas/Hint/Notice"));
        EXPECT_EQ(FindComponent<engine::Image>("Canvas/Hint/Panel/Picture")->sprite, "pic1");
        // Frames 59 and 61 lie on either side of the one-second mark, so a panel that opens early
        // or late by more than a frame fails.
        Step(59);
        EXPECT_FALSE(Shown("Canvas/Hint/Panel"));
        EXPECT_EQ(Time::TimeScale(), 1);
        EXPECT_FALSE(MusicPaused());
        Step(2);
        EXPECT_FALSE(Shown("Canvas/Hint/Notice"));
        EXPECT_TRUE(Shown("Canvas/Hint/Panel"));
        EXPECT_EQ(Time::TimeScale(), 0);
        EXPECT_TRUE(MusicPaused());
    }
}

TEST_F(PopUpTest, TextsComeOnlyFromTablesReferredToByName) {
    struct Case {
        const char* name;
        nlohmann::json hintTable;
        const char* title;
    };
    // Only the hint table varies. The button's table is always named, so its text must change even
    // where the title stays old.
    const Case cases[] = {
        {"by name", "H", "Look under the bed"},
        {"by identifier", {{"id", "0f3a"}}, "old title"},
        {"none", nullptr, "old title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HintSetup s;
        s.hintTable = c.hintTable;
        Load(s);
        PopUp().GetString("H0", "CB0");
        EXPECT_EQ(Text("Canvas/Hint/Panel/Title"), c.title);
        EXPECT_EQ(Text("Canvas/Hint/Panel/Button"), "Show me");
    }
}

TEST_F(PopUpTest, WatchingWithAdsSwitchedOffGrantsTheOfferedRewardByName) {
    HintSetup s;
    // An interval puts the facade in the scene, while canShowAds keeps its default of false, so
    // the reward needs no advertisement.
    s.facadeInterval = 30;
    Load(s);
    OpenPanel();
    PopUp().OnPopUp("pic0", "H6", "CB2", "Callback1");  // a newer offer replaces the stored reward
    Step(61);
    PopUp().WatchAds();
    EXPECT_FALSE(Shown("Canvas/Hint/Panel"));
    EXPECT_TRUE(Hints().rewards.empty()) << "the reward runs on a later frame";
    Step();
    // Comparing the whole list also rules out Callback0 from the first offer and a reward granted
    // twice.
    EXPECT_EQ(Hints().rewards, std::vector<std::string>{"Callback1"});
    // The probe noted these when the reward ran, so time and music must be back before the handler
    // is called.
    EXPECT_EQ(Hints().timeScaleAtReward, 1);
    EXPECT_FALSE(Hints().musicPausedAtReward);
}

TEST_F(PopUpTest, WatchingWithNoAdvertisementReadyLeavesThePanelUpWithTimeRunning) {
    HintSetup s;
    s.facadeInterval = 30;
    s.canShowAds = true;
    Load(s);
    OpenPanel();
    PopUp().WatchAds();
    Step();
    EXPECT_TRUE(Shown("Canvas/Hint/Panel"));
    // Watching restarts time even though nothing was shown, while the panel and the paused music
    // stay as they were.
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(MusicPaused()) << "audio stays paused until a reward arrives";
    EXPECT_TRUE(Hints().rewards.empty());
}

TEST_F(PopUpTest, ContinuingClosesThePanelAndRestartsTimeAndAudioWithoutAReward) {
    struct Case {
        const char* name;
        bool facade;
    };
    for (Case c : {Case{"with the facade", true}, Case{"without the facade", false}}) {
        SCOPED_TRACE(c.name);
        HintSetup s;
        if (c.facade) s.facadeInterval = 30;
        s.canShowAds = true;
        Load(s);
        OpenPanel();
        PopUp().Coutinue();
        EXPECT_FALSE(Shown("Canvas/Hint/Panel"));
        EXPECT_EQ(Time::TimeScale(), 1);
        EXPECT_FALSE(MusicPaused());
        // Loading clears the log, so the message can only come from this round. Without the
        // facade, closing must still restart time and audio, but nobody is asked for an
        // advertisement.
        EXPECT_EQ(log.Contains("no interstitial ready"), c.facade) << "the facade was asked for one";
        // Rewards run on a later frame, so the list is checked after one.
        Step();
        EXPECT_TRUE(Hints().rewards.empty());
    }
}

}  // namespace
