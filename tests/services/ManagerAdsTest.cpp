#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "services/ManagerAds.h"
#include "services/ServiceTypes.h"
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

    ManagerAds& LoadFacade(bool canShowAds) {
        json ads = {{"type", "ManagerAds"}, {"canShowAds", canShowAds}};
        EXPECT_TRUE(LoadScene({{"objects", {{{"name", "Ads"}, {"components", {ads}}}}}}));
        return *ManagerAds::ins;
    }
};

// What a caller gets back, by switch and kind; the facade has no advertisement ready yet.
TEST_F(ManagerAdsTest, EachRequestAnswersAsItsRoadSays) {
    struct Case {
        bool canShowAds;
        int rewardedCalls;  // after two requests
    };
    for (Case c : {Case{false, 2}, Case{true, 0}}) {
        SCOPED_TRACE(c.canShowAds ? "ads on, none ready" : "ads off");
        ManagerAds& ads = LoadFacade(c.canShowAds);
        int rewarded = 0, interstitial = 0;
        std::vector<bool> flags;
        for (int i = 0; i < 2; ++i) {
            const int before = rewarded;
            ads.ShowRewarded([&](bool granted) {
                ++rewarded;
                flags.push_back(granted);
            });
            EXPECT_EQ(rewarded, c.canShowAds ? before : before + 1)
                << "the switched-off reward comes before the call returns";
            ads.ShowInterstitial([&] { ++interstitial; });
        }
        Step(120);
        EXPECT_EQ(rewarded, c.rewardedCalls);
        EXPECT_EQ(interstitial, 0);
        for (bool f : flags) EXPECT_TRUE(f);
    }
}

TEST_F(ManagerAdsTest, NoCallbackIsHarmless) {
    ManagerAds& ads = LoadFacade(false);
    ads.ShowRewarded(nullptr);
    ads.ShowInterstitial(nullptr);
    EXPECT_FALSE(log.Contains("", LogLevel::Error)) << log.Dump();
}

TEST_F(ManagerAdsTest, TheFacadeSurvivesSceneLoads) {
    LoadFacade(true);
    ASSERT_TRUE(LoadScene({{"objects", json::array()}}, "Other"));
    ASSERT_TRUE(ManagerAds::ins);
    EXPECT_EQ(ManagerAds::ins->GetObject().GetScene(), &Engine().KeptScene());
    EXPECT_EQ(ManagerAds::ins->timeShowAds, 30.0f);
}

}  // namespace
