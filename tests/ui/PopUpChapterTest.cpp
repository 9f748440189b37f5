/*
 * Runs a hint scene on a simulated clock, with scripted actions at chosen seconds, and compares
 * the times at which offers appear with the expected ones. The last two tests look instead at what
 * an offer shows and at how a reward is run by name. Each run that must start from zero calls Load
 * first, so no cycle from an earlier case reaches it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ui/HintScene.h"

using hint_test::ExpectTimes;
using hint_test::HintSetup;

namespace {

class PopUpChapterTest : public hint_test::HintScene {};

TEST_F(PopUpChapterTest, TheIntervalComesFromTheFacadeWhenAboveZeroElseItsOwn) {
    struct Case {
        const char* name;
        std::optional<float> facade, own;
        std::vector<float> offers;  // clocks of the offers in the first 95 s
    };
    // The scene's own 20 counts only where no facade is given. A facade at 0 or -5 gives offers
    // every 30 seconds, although the scene still holds 20.
    const Case cases[] = {
        {"no facade, default", std::nullopt, std::nullopt, {30, 60, 90}},
        {"no facade, the scene's own", std::nullopt, 20, {20, 40, 60, 80}},
        {"facade at 0", 0, 20, {30, 60, 90}},
        {"facade below 0", -5, 20, {30, 60, 90}},
        {"facade at 45", 45, 20, {45, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({c.facade, c.own});
        ExpectTimes(OfferTimes(95), c.offers);
    }
}

TEST_F(PopUpChapterTest, OffersSwitchedOffAreRetriedEveryFiveSeconds) {
    Load();
    // Off for 12 seconds from the end of the first interval: retries at 35 and 40 fail, 45 shows.
    auto offers = OfferTimes(80, {{29, [&] { Hints().CanDisplayPopUp(false); }},
                                  {42, [&] { Hints().CanDisplayPopUp(true); }}});
    // The next wait is counted from the offer that showed, not from the original schedule: 45 + 30
    // = 75.
    ExpectTimes(offers, {45, 75});
}

TEST_F(PopUpChapterTest, StoppingEndsTheCycleWhetherWaitingOrRetrying) {
    struct Case {
        const char* name;
        bool offBeforeStop;
    };
    for (Case c : {Case{"waiting for the interval", false}, Case{"retrying", true}}) {
        SCOPED_TRACE(c.name);
        Load();
        std::vector<hint_test::HintScene::Action> script;
        if (c.offBeforeStop) script.push_back({1, [&] { Hints().CanDisplayPopUp(false); }});
        // Second 37 falls between the retries at 35 and 40, and second 10 inside the first wait of
        // 30.
        script.push_back({c.offBeforeStop ? 37.0f : 10.0f, [&] { Hints().StopDisplayPopUp(); }});
        // Offers are allowed again here, so in the retrying case the silence up to 120 can only
        // come from the stop.
        script.push_back({50, [&] { Hints().CanDisplayPopUp(true); }});
        EXPECT_TRUE(OfferTimes(120, script).empty());
    }
}

TEST_F(PopUpChapterTest, ASecondCycleRunsBesideTheFirstAndOnlyTheNewerCanBeStopped) {
    Load();
    ExpectTimes(OfferTimes(55, {{10, [&] { Hints().OnPopUP(); }}}), {30, 40});
    Load();
    // The stop at 12 ends the cycle begun at 10, which would have offered at 40. The first goes on
    // to 30 and 60.
    ExpectTimes(OfferTimes(65, {{10, [&] { Hints().OnPopUP(); }}, {12, [&] { Hints().StopDisplayPopUp(); }}}),
                {30, 60});
}

TEST_F(PopUpChapterTest, AnOfferShowsTheFieldsAsTheyAreWhenItsWaitEnds) {
    Load();
    Hints().SetPopUp(1, "H6", "CB2", "Callback1");
    OfferTimes(30.5f);
    EXPECT_EQ(PopUp().callback, "Callback1");
    EXPECT_EQ(FindComponent<engine::Image>("Canvas/Hint/Panel/Picture")->sprite, "pic1");
    EXPECT_EQ(FindComponent<engine::Text>("Canvas/Hint/Panel/Title")->text, "Try the stones");
    EXPECT_EQ(PopUp().popUpChapter.Get(), &Hints()) << "the component told the pop-up its owner";
}

TEST_F(PopUpChapterTest, ARewardRunsByNameOnALaterFrame) {
    ExpectFailure("Trying to Invoke method: HintProbe.Callback9 couldn't be called");
    Load();
    Hints().CallBack("Callback1");
    EXPECT_TRUE(Hints().rewards.empty()) << "deferred, never inside the call";
    Step();
    EXPECT_EQ(Hints().rewards, std::vector<std::string>{"Callback1"});
    Hints().CallBack("Callback9");
    Step();
    EXPECT_EQ(Hints().rewards.size(), 1u);
    EXPECT_TRUE(log.Contains("Callback9")) << "a missing reward is only logged";
}

}  // namespace
