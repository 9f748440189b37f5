/*
 * Runs the rate pop-up in a small built world and checks what a player would see, the time scale,
 * the stored rated mark and the links handed to the phone's store or browser. LoadRate must come
 * first in a test, since it builds the world and gives the interface manager its references. The
 * tests then open and close the pop-up through the manager's OnRate, let the slides play out with
 * Step, and read the result back through small helpers. The rated mark lives in Prefs, so tests
 * that depend on its absence delete it before loading.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "platform/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/PhoneServices.h"
#include "platform/services/ServiceScript.h"
#include "platform/services/StoreApp.h"
#include "platform/ui/Button.h"
#include "tests/world/WorldScene.h"
#include "ui/Rate.h"
#include "ui/UIManager.h"

using namespace engine;
using namespace world_test;

namespace {

// The links of the services settings, each followed by the package name.
const json kLinks = {{"storeAppLink", "store://details?id="}, {"storeWebLink", "https://store.example/details?id="}};
// Each expected link is a prefix from kLinks followed by the appPackageName that LoadRate gives
// the component, so a change to one of these has to be made in all three places.
const char* kMarket = "store://details?id=com.quorvale.adventure";
const char* kWeb = "https://store.example/details?id=com.quorvale.adventure";

// The rate pop-up with five stars under the interface, and the phone's store and browser.
class RateTest : public WorldScene {
protected:
    // With links false the settings carry an empty key set, which is how a test gets a phone whose
    // settings name no store.
    void LoadRate(bool links = true) {
        PhoneServices::Current().LoadSettings({{"keys", links ? kLinks : json::object()}});
        PhoneServices::Current().Store().Install();
        // Cleared after the install, so Opened() lists only what the test itself causes.
        PhoneServices::Current().Record().Clear();
        json stars = json::array();
        json refs = json::array();
        // The objects and the references to them are built in the same order, so star i of the
        // scene is also entry i of StarObj.
        for (int i = 0; i < 5; ++i) {
            stars.push_back({{"name", "Star" + std::to_string(i)}});
            refs.push_back("Rate/Panel/Star" + std::to_string(i));
        }
        // The button reaches OpenStore by name through a scene binding, the path a real press
        // takes; other tests call the method directly.
        stars.push_back({{"name", "Continue"},
                         {"components", {{{"type", "Button"}, {"onClick", {{{"target", "Rate#Rate"}, {"method", "OpenStore"}}}}}}}});
        stars.push_back({{"name", "Later"}});
        // The root starts inactive, so the pop-up becomes visible only when OnRate(true) shows it.
        LoadWorld(json::array({{{"name", "Rate"},
                                {"active", false},
                                {"components",
                                 {{{"type", "Rate"},
                                   {"appPackageName", "com.quorvale.adventure"},
                                   {"popUpTrans", "Rate/Panel"},
                                   {"StarObj", refs},
                                   {"m_Continue", "Rate/Panel/Continue"},
                                   {"m_Maybelater", "Rate/Panel/Later"}}}},
                                {"children", {{{"name", "Panel"}, {"children", stars}}}}}}));
        // Set after the load, because the component to point at exists only from then on.
        game::UIManager::ins->rate = FindComponent<game::Rate>("Rate");
        game::UIManager::ins->audioManager = game::AudioManager::ins;
    }
    game::Rate& Pop() { return *FindComponent<game::Rate>("Rate"); }
    float Scale() { return Find("Rate/Panel")->GetTransform().LocalScale().x; }
    // One character per star, in index order: with stars 0 to 2 shown the result is "***..".
    std::string Stars() {
        std::string out;
        for (int i = 0; i < 5; ++i) out += Shown("Rate/Panel/Star" + std::to_string(i)) ? '*' : '.';
        return out;
    }
    // The recorded calls as text, oldest first. The tests expect a call scripted to fail to leave
    // no entry here.
    std::vector<std::string> Opened() {
        std::vector<std::string> out;
        for (const ServiceCall& c : PhoneServices::Current().Record().Calls()) out.push_back(c.Text());
        return out;
    }
};

TEST_F(RateTest, ThePopUpGrowsOnRealTimeAndThenStopsTheGame) {
    LoadRate();
    game::UIManager::ins->OnRate(true);
    EXPECT_FLOAT_EQ(Scale(), 0.3f);
    EXPECT_EQ(Stars(), ".....");
    EXPECT_TRUE(Shown("Rate/Panel/Later"));
    EXPECT_FALSE(Shown("Rate/Panel/Continue"));
    Step(16);  // time is stopped already: the tween runs on real time
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Time::TimeScale(), 0);
}

TEST_F(RateTest, StarsUpToTheChosenOneShowAndTheButtonsSwapOnTheFirstChoiceOnly) {
    LoadRate();
    game::UIManager::ins->OnRate(true);
    // The choice is a zero-based index, so 2 lights stars 0, 1 and 2.
    Pop().RateGame(2);
    EXPECT_EQ(Stars(), "***..");
    EXPECT_TRUE(Shown("Rate/Panel/Continue"));
    EXPECT_FALSE(Shown("Rate/Panel/Later"));
    Find("Rate/Panel/Later")->SetActive(true);  // a scene binding may show it again
    // A lower choice must also put out the stars above it. Since Later was just shown by hand, a
    // second swap would hide it again and be noticed below.
    Pop().RateGame(0);
    EXPECT_EQ(Stars(), "*....");
    EXPECT_TRUE(Shown("Rate/Panel/Later")) << "no second swap";
    EXPECT_NE(Prefs::GetInt(game::Constant::IsRate, -1), 1) << "choosing is not rating";

    // Closes and reopens without having rated, which must bring back the empty stars, the small
    // scale and the Later button.
    game::UIManager::ins->OnRate(false);
    Step(16);
    EXPECT_FALSE(Shown("Rate"));
    game::UIManager::ins->OnRate(true);
    EXPECT_EQ(Stars(), ".....") << "each showing starts again";
    EXPECT_FLOAT_EQ(Scale(), 0.3f);
    EXPECT_TRUE(Shown("Rate/Panel/Later"));
}

// Closes 5 steps into the opening, then runs 20 more. That goes past the 16 steps the other tests
// allow for the opening, so an end-of-opening action left alive would have had time to stop the
// game.
TEST_F(RateTest, ClosingBeforeTheOpeningEndsLeavesTheGameRunning) {
    LoadRate();
    game::UIManager::ins->OnRate(true);
    Step(5);
    game::UIManager::ins->OnRate(false);
    Step(20);
    EXPECT_FALSE(Shown("Rate"));
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(RateTest, TheStorePageOpensInTheStoreOrElseOnTheWebAndThePopUpIsNotShownAgain) {
    struct Case {
        const char* name;
        bool storeMissing, browserMissing;
        std::vector<std::string> opened;
        bool fails;
        bool links = true;  // the settings name the store's links
    };
    // The last row differs from the first only in its final false: both applications work, yet
    // without links there is nothing to open, and OpenStore throws.
    const Case cases[] = {
        {"the store application", false, false, {std::string("store.open(") + kMarket + ")"}, false},
        {"no store application", true, false, {std::string("browser.open(") + kWeb + ")"}, false},
        {"nothing takes either link", true, true, {}, true},
        {"the settings name no links: no store of its own", false, false, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row ends with the pop-up rated, and that mark would keep it from showing in the
        // next row.
        Prefs::DeleteAll();
        LoadRate(c.links);
        // The outcomes are queued by service name. In the second row only the store fails, so the
        // web link is the one expected to open.
        if (c.storeMissing) PhoneServices::Current().Script().Push("store.open", ServiceOutcome::Failure("not installed"));
        if (c.browserMissing) PhoneServices::Current().Script().Push("browser.open", ServiceOutcome::Failure("not installed"));
        game::UIManager::ins->OnRate(true);
        Step(16);
        // Called directly, the error reaches the test; raised through the button's binding it is
        // logged instead, as the last test shows.
        if (c.fails)
            EXPECT_THROW(Pop().OpenStore(), EngineError);
        else
            Pop().OpenStore();
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(Prefs::GetInt(game::Constant::IsRate), 1);
        game::UIManager::ins->OnRate(false);
        Step(16);
        game::UIManager::ins->OnRate(true);
        // Once rated, a request to show is ignored entirely: the object stays hidden and time
        // keeps running.
        EXPECT_FALSE(Shown("Rate"));
        EXPECT_EQ(Time::TimeScale(), 1);
    }
}

// The run's services script (as a play sets it up) makes both applications missing: the press
// of the store button fails inside its binding, the failure is logged with the link, nothing
// opens, and the pop-up still counts as rated, since the mark is stored before the link.
TEST_F(RateTest, AStorePageNothingCanOpenIsLoggedAndTheGameGoesOn) {
    // The message names the web link because that one is tried last, and it ends with the
    // component and method of the binding that failed.
    ExpectFailure("no application can open the URL https://store.example/details?id=com.quorvale.adventure [in Rate#Rate OpenStore]");
    Prefs::DeleteAll();
    LoadRate();
    // Each service gets exactly one failure, enough for a single press. The press at the end of
    // the test relies on that.
    PhoneServices::Current().ApplyScript(json::parse(R"({"outcomes": {
        "store.open": [{"result": "failure", "error": "not installed"}],
        "browser.open": [{"result": "failure", "error": "not installed"}]}})"));
    game::UIManager::ins->OnRate(true);
    Step(16);
    // Choosing the last star lights all five and brings up the Continue button, which is pressed
    // next.
    Pop().RateGame(4);
    FindComponent<Button>("Rate/Panel/Continue")->onClick.Raise();
    EXPECT_TRUE(log.Contains(std::string("no application can open the URL ") + kWeb, LogLevel::Error)) << log.Dump();
    EXPECT_EQ(Opened(), std::vector<std::string>{});
    EXPECT_EQ(Prefs::GetInt(game::Constant::IsRate), 1);

    game::UIManager::ins->OnRate(false);
    Step(16);
    EXPECT_FALSE(Shown("Rate"));
    EXPECT_EQ(Time::TimeScale(), 1);
    game::UIManager::ins->OnRate(true);
    EXPECT_FALSE(Shown("Rate")) << "rated: never shown again";

    // The next press finds the store again: the script's failures were used up.
    Pop().OpenStore();
    // Only the store appears: once it takes the link, the browser is not tried.
    EXPECT_EQ(Opened(), std::vector<std::string>{std::string("store.open(") + kMarket + ")"});
}

}  // namespace
