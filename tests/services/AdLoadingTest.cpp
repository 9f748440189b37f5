// Loads, bounded retries and revenue reports of the advertising facade, against the simulated SDKs.
#include <gtest/gtest.h>

#include <optional>

#include "platform/Engine.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/AttributionSdk.h"
#include "platform/services/MobileAdsSdk.h"
#include "platform/services/PhoneServices.h"
#include "services/ManagerAds.h"
#include "app/types/ServiceTypes.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;
using game::ManagerAds;
using nlohmann::json;
using O = ServiceOutcome;

namespace {

// The simulated services record calls by operation name and answer as scripted. Answers meant for
// the facade's start-up have to be scripted before LoadFacade, since start-up already sends
// requests.
class AdLoadingTest : public EngineFixture {
protected:
    void SetUp() override {
        game::RegisterServiceTypes();
        EngineFixture::SetUp();
    }
    PhoneServices& Services() { return PhoneServices::Current(); }
    int Calls(const std::string& op) { return Services().Record().Count(op); }
    // EXPECT_TRUE is used because ASSERT_TRUE needs a void function. ins is read after the load,
    // so a case that restarts the engine has to call this again for a new reference.
    ManagerAds& LoadFacade() {
        EXPECT_TRUE(LoadScene({{"objects", {{{"name", "Ads"}, {"components", {{{"type", "ManagerAds"}}}}}}}}));
        return *ManagerAds::ins;
    }
    // Returns null if the operation was never called. The pointer goes to an entry of the call
    // record, so callers use it before stepping further.
    const ServiceCall* Last(const std::string& op) {
        const ServiceCall* last = nullptr;
        for (const ServiceCall& c : Services().Record().Calls())
            if (c.operation == op) last = &c;
        return last;
    }
};

// A kind whose every load fails: the start-up's two requests, then 11 retries at once and no more.
TEST_F(AdLoadingTest, FailedLoadsAreRetriedElevenTimesPerKindAndRun) {
    struct Case {
        const char* operation;
        // A pointer to member lets one loop body read the counter of each kind.
        int ManagerAds::*counter;
    };
    const Case cases[] = {{"mediation.banner.load", &ManagerAds::countLoadBanner},
                          {"mediation.interstitial.load", &ManagerAds::countLoadInterside},
                          {"mediation.rewarded.load", &ManagerAds::countLoadRewardVideo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        Restart();
        Services().Script().SetDefault(c.operation, O::Failure("no fill"));
        ManagerAds& ads = LoadFacade();
        Step(30);
        // With 11 retries this is 13 calls: a failure asks again until the counter is full, and 30
        // frames are enough for the whole chain.
        EXPECT_EQ(Calls(c.operation), 2 + ManagerAds::kMaxRetries);
        EXPECT_EQ(ads.*c.counter, ManagerAds::kMaxRetries);
        // Requests for other reasons are neither counted nor limited.
        ads.LoadAds();
        Step(5);
        // One more call, 14 in all: this request fails as well, but with the counter full it is
        // not retried.
        EXPECT_EQ(Calls(c.operation), 3 + ManagerAds::kMaxRetries);
        EXPECT_EQ(ads.*c.counter, ManagerAds::kMaxRetries);
    }
}

// App-open loads are not retried; a failed show is, with its own counter.
TEST_F(AdLoadingTest, AppOpenShowFailuresReloadElevenTimes) {
    auto& script = Services().Script();
    script.SetDefault("mobileads.init", O::Success());
    script.SetDefault("mobileads.appopen.load", O::Success());
    script.SetDefault("mobileads.appopen.show", O::Failure("cannot open"));
    ManagerAds& ads = LoadFacade();
    Step(3);
    const int loads = Calls("mobileads.appopen.load");
    // Cleared where loads is read, so messages and requests are counted over the same span.
    log.Clear();
    for (int i = 0; i < 15; ++i) {
        ads.ShowAppOpenAd();
        Step(3);
    }
    const int asked = log.Count("App open ad is not ready yet.");
    // A show with no advertisement ready logs the message and sends a load that is not a retry, so
    // those are taken off: 13 new loads with 2 messages would leave 11.
    EXPECT_EQ(Calls("mobileads.appopen.load") - loads - asked, ManagerAds::kMaxRetries);
    EXPECT_EQ(ads.countLoadOpenAds, ManagerAds::kMaxRetries);
    EXPECT_TRUE(log.Contains("App open ad failed to open full screen content with error : cannot open"));
}

TEST_F(AdLoadingTest, AppOpenLoadAnswers) {
    struct Case {
        const char* name;
        O answer;
        bool held;
        const char* line;
    };
    // The third answer is a successful call that brings no advertisement; the facade has to treat
    // it as a failed load.
    const Case cases[] = {
        {"an advertisement", O::Success(), true, "App open ad loaded with response : "},
        {"an error", O::Failure("no fill"), false, "app open ad failed to load an ad with error : no fill"},
        {"neither ad nor error", O::Success().With({{"noAd", true}}), false,
         "app open ad failed to load an ad with error : unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Services().Script().SetDefault("mobileads.appopen.load", c.answer);
        ManagerAds& ads = LoadFacade();
        Step(3);
        log.Clear();
        // Start-up has already loaded with the same answer, so the difference isolates the one
        // explicit request.
        const int loads = Calls("mobileads.appopen.load");
        ads.LoadAppOpenAd();
        Step(3);
        EXPECT_EQ(ads.IsAdAvailable(), c.held);
        EXPECT_TRUE(log.Contains(c.line)) << log.Dump();
        EXPECT_EQ(Calls("mobileads.appopen.load") - loads, 1) << "a failed load is not retried";
    }
}

// Two loads in flight: the later answer replaces the held advertisement, which is destroyed.
TEST_F(AdLoadingTest, ANewAppOpenAdvertisementDestroysTheOneItReplaces) {
    // The answer is slow enough for a second request to go out one frame after the first, before
    // anything is held.
    Services().Script().SetDefault("mobileads.appopen.load", O::Success(0.5f));
    ManagerAds& ads = LoadFacade();
    Step(60);
    ASSERT_TRUE(ads.IsAdAvailable());
    const int destroyed = Calls("mobileads.appopen.destroy");
    ads.LoadAppOpenAd();  // destroys the held one
    Step(1);
    ads.LoadAppOpenAd();  // nothing held yet
    Step(60);
    // One for the held advertisement at the first request, none at the second, and one when the
    // second answer replaces the first.
    EXPECT_EQ(Calls("mobileads.appopen.destroy") - destroyed, 2) << "the first answer is destroyed by the second";
    EXPECT_TRUE(ads.IsAdAvailable());
}

TEST_F(AdLoadingTest, EveryMediationImpressionReportsItsRevenueInDollars) {
    struct Case {
        const char* name;
        std::optional<double> revenue;
        bool reported;
    };
    // Zero is a revenue and is reported; only an empty optional is left out.
    const Case cases[] = {{"revenue", 0.0123456789, true}, {"zero", 0.0, true}, {"no revenue", std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        log.Clear();
        auto& script = Services().Script();
        script.SetDefault("mediation.rewarded.load", O::Success());
        script.SetDefault("mediation.rewarded.show", O::Success());
        ManagerAds& ads = LoadFacade();
        Step(3);
        // A reference into the simulated SDK, filled in before the show. The texts all differ, so
        // each report field can be traced to its source.
        ImpressionData& i = Services().Mediation().nextImpression;
        i = {"net", "unit", "inst", "place", c.revenue, "{}"};
        ads.ShowRewarded(nullptr);
        Step(3);
        const ServiceCall* attribution = Last("attribution.adRevenue");
        const ServiceCall* analytics = Last("analytics.logEvent");
        ASSERT_TRUE(analytics);
        if (!c.reported) {
            EXPECT_FALSE(attribution);
            // Last gives the newest event. In the reported cases that is ad_impression, so
            // SHOW_REWARDED in its place means no impression event followed the show.
            EXPECT_EQ(analytics->args[0], "SHOW_REWARDED") << "no ad_impression";
            EXPECT_TRUE(log.Contains("no revenue in the impression", LogLevel::Warning)) << log.Dump();
            continue;
        }
        ASSERT_TRUE(attribution);
        EXPECT_EQ(attribution->args[0], AttributionSdk::kSourceMediation);
        EXPECT_EQ(std::stod(attribution->args[1]), *c.revenue) << "the attribution record carries the double";
        EXPECT_EQ(attribution->args[2], "USD");
        // Attribution gets the placement but not the instance name; analytics below gets the
        // instance name as ad_format but not the placement.
        EXPECT_EQ((std::vector<std::string>(attribution->args.begin() + 3, attribution->args.end())),
                  (std::vector<std::string>{"net", "unit", "place"}));
        ASSERT_EQ(analytics->args.size(), 7u);
        EXPECT_EQ(analytics->args[0], "ad_impression");
        const std::vector<std::string> named(analytics->args.begin() + 1, analytics->args.begin() + 6);
        EXPECT_EQ(named, (std::vector<std::string>{"ad_platform=", "ad_source=net", "ad_unit_name=unit",
                                                   "ad_format=inst", "currency=USD"}));
        // The number starts after the six characters of "value=". 0.0123456789 has no exact float,
        // so the expected value goes to float and back; the plain double would not match.
        const std::string value = analytics->args[6];
        ASSERT_EQ(value.rfind("value=", 0), 0u);
        EXPECT_EQ(std::stod(value.substr(6)), static_cast<double>(static_cast<float>(*c.revenue)))
            << "analytics gets it through single precision";
    }
}

}  // namespace
