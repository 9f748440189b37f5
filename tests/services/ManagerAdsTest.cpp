/*
 * Drives the advertisement facade against the simulated SDKs and checks its callbacks, its load
 * and show requests, the banner and the time scale. A test scripts the SDK outcomes, loads a
 * one-object scene through LoadFacade, calls the facade and then steps frames so that the answers
 * arrive. Outcomes have to be scripted before the scene loads, since the start-up loads already
 * use them. Results are read from the services' call record and the log, mostly as the difference
 * from a count taken after start-up. Loops restart the engine for every case, so that scripts and
 * records do not run on into the next.
 */
#include <gtest/gtest.h>

#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/services/MobileAdsSdk.h"
#include "platform/services/PhoneServices.h"
#include "services/ManagerAds.h"
#include "app/types/ServiceTypes.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;
using game::ManagerAds;
using nlohmann::json;

namespace {

class ManagerAdsTest : public EngineFixture {
protected:
    void SetUp() override {
        game::RegisterServiceTypes();
        EngineFixture::SetUp();
    }

    PhoneServices& Services() { return PhoneServices::Current(); }
    int Calls(const std::string& operation) { return Services().Record().Count(operation); }

    // The facade starts in the first frame; its start-up requests are answered in the second.
    ManagerAds& LoadFacade(bool canShowAds, json extra = json::object()) {
        json ads = {{"type", "ManagerAds"}, {"canShowAds", canShowAds}};
        // Keys in `extra` replace those set above or are added to them, so a test can give the
        // component its own field values.
        ads.update(extra);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(LoadScene({{"objects", {{{"name", "Ads"}, {"components", {ads}}}}}}));
        Step(2);
        return *ManagerAds::ins;
    }
};

// What a caller of ShowRewarded or ShowInterstitial gets back, against the simulated SDK.
TEST_F(ManagerAdsTest, TheCallbackTable) {
    enum class Ask { Rewarded, Interstitial };
    // Callbacks are counted in two parts: those that run inside the request itself and those that
    // come in the frames after it. Loads and banner displays count only what the request caused.
    struct Case {
        const char* name;
        bool canShowAds;
        Ask ask;
        // Whether the start-up load is scripted to succeed, which decides if an advertisement is
        // there to show.
        bool ready;
        ServiceOutcome show;
        int callsAtOnce, callsLater;
        int newLoads, bannerDisplays;
        const char* analytics;  // nullptr: none
    };
    using O = ServiceOutcome;
    // Switched off, the two kinds differ: a rewarded request grants at once (1 call), while an
    // interstitial one drops its callback (0 calls). With none ready both ask for a new load and
    // call nothing. A failed show also loads anew and brings the banner back, but the caller hears
    // nothing.
    const Case cases[] = {
        {"rewarded, switched off", false, Ask::Rewarded, true, O::Success(), 1, 0, 0, 0, nullptr},
        {"rewarded, none ready", true, Ask::Rewarded, false, O::Success(), 0, 0, 1, 0, nullptr},
        {"rewarded, watched", true, Ask::Rewarded, true, O::Success(), 0, 1, 1, 1, "SHOW_REWARDED"},
        {"rewarded, closed before the reward", true, Ask::Rewarded, true, O::Dismissed(), 0, 0, 0, 0, "SHOW_REWARDED"},
        {"rewarded, fails to show", true, Ask::Rewarded, true, O::Failure("x"), 0, 0, 1, 1, "SHOW_REWARDED"},
        {"interstitial, switched off", false, Ask::Interstitial, true, O::Success(), 0, 0, 0, 0, nullptr},
        {"interstitial, none ready", true, Ask::Interstitial, false, O::Success(), 0, 0, 1, 0, nullptr},
        {"interstitial, closed", true, Ask::Interstitial, true, O::Success(), 0, 1, 1, 1, "SHOW_INTER"},
        {"interstitial, fails to show", true, Ask::Interstitial, true, O::Failure("x"), 0, 0, 1, 1, "SHOW_INTER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const bool rewarded = c.ask == Ask::Rewarded;
        const std::string kind = rewarded ? "mediation.rewarded" : "mediation.interstitial";
        // The start-up load takes the first scripted outcome.
        if (c.ready) Services().Script().Push(kind + ".load", ServiceOutcome::Success());
        // Pushed in every row, also where no show is expected; there the outcome simply stays in
        // the queue.
        Services().Script().Push(kind + ".show", c.show);
        ManagerAds& ads = LoadFacade(c.canShowAds);
        // Answers come on real time: a stopped game still hears them.
        Time::SetTimeScale(0);
        // Taken after start-up, so that its own loads and banner displays stay out of the
        // differences below.
        const int loads = Calls(kind + ".load"), banners = Calls("mediation.banner.display");

        int calls = 0;
        std::vector<float> timeScaleAtCall;
        if (rewarded)
            ads.ShowRewarded([&](bool granted) {
                ++calls;
                EXPECT_TRUE(granted) << "no road answers false";
            });
        else
            ads.ShowInterstitial([&] {
                ++calls;
                timeScaleAtCall.push_back(Time::TimeScale());
            });
        // Checked before any frame is stepped, so only a call made inside the request can count
        // here.
        EXPECT_EQ(calls, c.callsAtOnce);
        Step(3);
        EXPECT_EQ(calls, c.callsAtOnce + c.callsLater) << Services().Record().Dump();
        EXPECT_EQ(Calls(kind + ".load") - loads, c.newLoads);
        EXPECT_EQ(Calls("mediation.banner.display") - banners, c.bannerDisplays);
        // An absolute count is enough: the record is new after Restart, and start-up logs no
        // event.
        EXPECT_EQ(Calls("analytics.logEvent"), c.analytics ? 1 : 0);
        if (c.analytics) {
            // The text ends after the event name, so parameters that follow it in the record do
            // not matter.
            EXPECT_NE(Services().Record().Dump().find(std::string("analytics.logEvent(") + c.analytics),
                      std::string::npos);
        }
        EXPECT_EQ(Calls("mediation.pause"), 0) << "an advertisement raises no application pause";
        for (float t : timeScaleAtCall) EXPECT_EQ(t, 1.0f) << "the close restarts time before the callback";
        // True for the "interstitial, closed" row alone. There the close sets the scale back to 1;
        // in the other rows the 0 set by this test must still stand, a watched rewarded
        // advertisement included.
        const bool closedInterstitial = !rewarded && c.callsLater > 0;
        EXPECT_EQ(Time::TimeScale(), closedInterstitial ? 1.0f : 0.0f);
    }
}

// The facade keeps one callback at a time. The first show answers after one second, but by then
// the third request has put its own callback in place, so the first show's reward runs "second".
// The third show is dismissed and adds no call.
TEST_F(ManagerAdsTest, ASecondRewardedRequestReplacesTheFirstCallback) {
    auto& script = Services().Script();
    // A default and not a single push: the request that finds nothing ready asks for another load,
    // and that one has to succeed for the third request to show.
    script.SetDefault("mediation.rewarded.load", ServiceOutcome::Success());
    script.Push("mediation.rewarded.show", ServiceOutcome::Success(1.0f));
    script.Push("mediation.rewarded.show", ServiceOutcome::Dismissed());
    ManagerAds& ads = LoadFacade(true);
    std::string called;
    ads.ShowRewarded([&](bool) { called += "first "; });
    ads.ShowRewarded([&](bool) { called += "dropped "; });  // the first show used the advertisement
    // One frame lets the new load answer, while the first show still has most of its second to go.
    Step(1);
    ads.ShowRewarded([&](bool) { called += "second "; });
    // 90 frames are one and a half seconds, past the first show's delay of one second.
    Step(90);
    EXPECT_EQ(called, "second ");
    // The callback is cleared once it has run, so a later answer cannot run it again.
    EXPECT_FALSE(ads.OnCompleteRewardMethod);
    EXPECT_TRUE(ads.receivedRewardComplete);
}

// Every close of an app-open advertisement runs every handler, in the order they were added;
// the banner comes back only when the advertisement covered it and advertisements are on.
TEST_F(ManagerAdsTest, AppOpenClosesRunEveryHandlerEachTime) {
    struct Case {
        bool canShowAds, bannerShown;
        int bannerDisplays;
    };
    // Two displays mean one for each round. With advertisements off, the banner asked for in the
    // third case never appears, so no round has anything to bring back.
    const Case cases[] = {{true, true, 2}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.canShowAds ? "ads on" : "ads off") + (c.bannerShown ? ", banner shown" : ""));
        Restart();
        auto& script = Services().Script();
        // Defaults are used because both rounds show an advertisement and load the next one; a
        // single pushed outcome would be used up in the first.
        script.SetDefault("mobileads.init", ServiceOutcome::Success());
        script.SetDefault("mobileads.appopen.load", ServiceOutcome::Success());
        script.SetDefault("mobileads.appopen.show", ServiceOutcome::Success());
        script.SetDefault("mediation.banner.load", ServiceOutcome::Success());
        ManagerAds& ads = LoadFacade(c.canShowAds);
        // The app-open load is asked for only after the initialisation has answered, so its own
        // answer needs one frame more than LoadFacade steps.
        Step(1);
        ASSERT_TRUE(ads.IsAdAvailable());
        if (c.bannerShown) ads.ShowBanner();
        std::string ran;
        ads.closeOpenAds.Add([&] { ran += "1"; });
        ads.closeOpenAds.Add([&] { ran += "2"; });
        // Counted after ShowBanner, so that the first display is left out and only the returns are
        // seen.
        const int banners = Calls("mediation.banner.display");
        // The second round shows that a close does not remove the handlers: "12" for each round
        // makes "1212".
        for (int round = 0; round < 2; ++round) {
            Services().MobileAds().NotifyAppState(AppState::Foreground);
            Step(1);
            EXPECT_FALSE(Services().Mediation().BannerVisible()) << "the advertisement covers the banner";
            Step(2);  // the show's close, the next load
            EXPECT_EQ(Services().Mediation().BannerVisible(), c.bannerDisplays > 0);
        }
        EXPECT_EQ(ran, "1212");
        EXPECT_EQ(Calls("mobileads.appopen.show"), 2);
        EXPECT_EQ(Calls("mediation.banner.display") - banners, c.bannerDisplays);
        EXPECT_TRUE(log.Contains("Showing app open ad.")) << log.Dump();
        EXPECT_EQ(Calls("mediation.pause"), 0);
    }
}

TEST_F(ManagerAdsTest, AForegroundWithNoAppOpenAdvertisementAsksForOne) {
    // Initialisation succeeds but no app-open load is scripted to, so there is nothing to show
    // when the game comes to the foreground.
    Services().Script().SetDefault("mobileads.init", ServiceOutcome::Success());
    ManagerAds& ads = LoadFacade(true);
    // Start-up has asked once already; the foreground has to add exactly one more.
    const int loads = Calls("mobileads.appopen.load");
    EXPECT_FALSE(ads.IsAdAvailable());
    Services().MobileAds().NotifyAppState(AppState::Foreground);
    Step(1);
    EXPECT_TRUE(log.Contains("App open ad is not ready yet.", LogLevel::Error)) << log.Dump();
    EXPECT_EQ(Calls("mobileads.appopen.load") - loads, 1);
    EXPECT_EQ(Calls("mobileads.appopen.show"), 0);
}

// Keys and unit ids are the services' settings; the scene may still set its own.
TEST_F(ManagerAdsTest, KeysComeFromTheServicesSettings) {
    // The initialisation must succeed here, since the app-open load that carries the unit id
    // follows it.
    content->AddFile(PhoneServices::kSettingsFile,
                     {{"keys", {{"appKeyAndroid", "0a1b2c3d"}, {"appOpenUnitId", "unit/7"}}},
                      {"defaults", {{"mobileads.init", {{"result", "success"}}}}}});
    ManagerAds& ads = LoadFacade(true);
    EXPECT_EQ(ads.appKey, "0a1b2c3d");
    const std::string record = Services().Record().Dump();
    EXPECT_NE(record.find("mediation.init(0a1b2c3d)"), std::string::npos) << record;
    EXPECT_NE(record.find("mobileads.appopen.load(unit/7)"), std::string::npos) << record;

    Restart();
    // This time the key travels in the component's scene data, and that is the one the facade ends
    // up with.
    EXPECT_EQ(LoadFacade(true, {{"appKeyAndroid", "ffff0000"}}).appKey, "ffff0000");
}

TEST_F(ManagerAdsTest, AnswersForADestroyedFacadeAreDropped) {
    Services().Script().Push("mediation.rewarded.load", ServiceOutcome::Success());
    ManagerAds& ads = LoadFacade(true);
    bool called = false;
    ads.ShowRewarded([&](bool) { called = true; });
    // Destroyed before any frame is stepped, while the show is still unanswered. From here on the
    // test looks at ManagerAds::ins and no longer at `ads`.
    engine::Destroy(&ads.GetObject());
    Step(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(ManagerAds::ins);
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

TEST_F(ManagerAdsTest, NoCallbackIsHarmless) {
    // With advertisements off a rewarded request answers inside the call, and with them on the
    // callback is kept for later, so a null has to be passed over on both paths.
    for (bool canShowAds : {false, true}) {
        Restart();
        Services().Script().Push("mediation.rewarded.load", ServiceOutcome::Success());
        Services().Script().Push("mediation.interstitial.load", ServiceOutcome::Success());
        ManagerAds& ads = LoadFacade(canShowAds);
        ads.ShowRewarded(nullptr);
        ads.ShowInterstitial(nullptr);
        Step(2);
        EXPECT_FALSE(log.HasErrors()) << log.Dump();
    }
}

TEST_F(ManagerAdsTest, TheFacadeSurvivesSceneLoads) {
    LoadFacade(true);
    // The new scene is empty, so a facade found afterwards can only be the old one, moved to the
    // engine's kept scene.
    ASSERT_TRUE(LoadScene({{"objects", json::array()}}, "Other"));
    ASSERT_TRUE(ManagerAds::ins);
    EXPECT_EQ(ManagerAds::ins->GetObject().GetScene(), &Engine().KeptScene());
    EXPECT_EQ(ManagerAds::ins->timeShowAds, 30.0f);
}

}  // namespace
