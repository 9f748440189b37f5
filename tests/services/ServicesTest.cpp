/*
 * Checks the simulated phone services themselves, without a game component in between. A call on
 * an SDK is recorded and takes its outcome from the script, and the answer is delivered by a later
 * frame's pump. Listeners collect the events as words, so a test can compare what arrived, and in
 * what order, with one string. A test that restarts the engine has to subscribe again afterwards,
 * and calls have to be followed by a Step before an answer can be expected.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/MobileAdsSdk.h"
#include "platform/services/PhoneServices.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;
using Kind = ServiceOutcome::Kind;

namespace {

// Watches every event of the mediation SDK and writes what it heard, in order.
class ServicesTest : public EngineFixture {
protected:
    PhoneServices& Services() { return PhoneServices::Current(); }
    AdMediationSdk& Mediation() { return Services().Mediation(); }

    // Both kinds write the same words, so a test that uses interstitial and rewarded together
    // could not tell their events apart. The subscriptions belong to the services in use at the
    // time, which is why tests call this after Restart.
    void Listen() {
        auto& m = Mediation();
        // The returned handler holds its own copy of the name, because the parameter is gone by
        // the time the event is raised.
        auto on = [this](std::string name) { return [this, name] { heard.push_back(name); }; };
        auto onText = [this](std::string name) {
            return [this, name](const std::string& t) { heard.push_back(name + "(" + t + ")"); };
        };
        m.interstitial.ready.Subscribe(on("ready"));
        m.interstitial.loadFailed.Subscribe(onText("loadFailed"));
        m.interstitial.opened.Subscribe(on("opened"));
        m.interstitial.showSucceeded.Subscribe(on("showSucceeded"));
        m.interstitial.showFailed.Subscribe(onText("showFailed"));
        m.interstitial.closed.Subscribe(on("closed"));
        m.rewarded.ready.Subscribe(on("ready"));
        m.rewarded.loadFailed.Subscribe(onText("loadFailed"));
        m.rewarded.opened.Subscribe(on("opened"));
        m.rewarded.rewarded.Subscribe(on("rewarded"));
        m.rewarded.showFailed.Subscribe(onText("showFailed"));
        m.rewarded.closed.Subscribe(on("closed"));
        m.impressionData.Subscribe([this](const ImpressionData& i) { heard.push_back("impression " + i.adNetwork); });
    }
    // Reading empties the list, so each call gives just the events since the call before: "ready"
    // after one frame and then "" if nothing more came. Read it once per check and keep the result
    // if it is needed twice.
    std::string Heard() {
        std::string out;
        for (auto& h : heard) out += (out.empty() ? "" : " ") + h;
        heard.clear();
        return out;
    }

    // Filled by the subscribed handlers during a Step, and directly by the app-open test, which
    // joins it without clearing.
    std::vector<std::string> heard;
};

// A load answers only from the pump, on real time: never inside the call, and also while the
// game's time is stopped.
TEST_F(ServicesTest, LoadsAnswerFromThePumpAsScripted) {
    // afterASecond holds what came after the first frame and not the total, because Heard empties
    // its list. An immediate success is therefore "ready" and then "".
    struct Case {
        const char* name;
        ServiceOutcome outcome;
        std::string afterOneFrame, afterASecond;
    };
    const Case cases[] = {
        {"success", ServiceOutcome::Success(), "ready", ""},
        {"failure", ServiceOutcome::Failure("no fill"), "loadFailed(no fill)", ""},
        {"delayed", ServiceOutcome::Success(0.5f), "", "ready"},
        {"no answer", ServiceOutcome::NoAnswer(), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Listen();
        Time::SetTimeScale(0);
        Services().Script().Push("mediation.rewarded.load", c.outcome);
        Mediation().LoadRewarded();
        EXPECT_EQ(Heard(), "") << "never inside the call";
        EXPECT_FALSE(Mediation().IsRewardedAvailable());
        Step(1);
        EXPECT_EQ(Heard(), c.afterOneFrame);
        // The answer delayed by half a second falls within these 60 frames although the time scale
        // is 0.
        Step(60);
        EXPECT_EQ(Heard(), c.afterASecond);
        // Only a load that succeeded makes an advertisement available. After a failure or no
        // answer at all it must still be missing.
        EXPECT_EQ(Mediation().IsRewardedAvailable(), c.outcome.kind == Kind::Success);
    }
}

TEST_F(ServicesTest, ScriptedOutcomesAreTakenFirstInFirstOutThenTheDefault) {
    Listen();
    auto& script = Services().Script();
    script.SetDefault("mediation.interstitial.load", ServiceOutcome::Success());
    script.Push("mediation.interstitial.load", ServiceOutcome::Failure("first"));
    script.Push("mediation.interstitial.load", ServiceOutcome::Failure("second"));
    // All three loads wait for the same pump and are answered in the order they were asked. The
    // two pushed failures go first, and the third finds the queue empty and takes the default,
    // although that was set before them.
    for (int i = 0; i < 3; ++i) Mediation().LoadInterstitial();
    Step(1);
    EXPECT_EQ(Heard(), "loadFailed(first) loadFailed(second) ready");
}

// What the viewer does with a shown advertisement, as its events arrive.
TEST_F(ServicesTest, ShowsRaiseTheirEventsInOrder) {
    struct Case {
        const char* name;
        bool rewarded;
        bool loaded;
        ServiceOutcome outcome;
        std::string events;
    };
    // A failed show raises neither the opened event nor an impression. In the row with nothing
    // loaded the scripted success does not apply: the SDK reports its own error.
    const Case cases[] = {
        {"rewarded watched", true, true, ServiceOutcome::Success(), "opened impression net rewarded closed"},
        {"rewarded closed early", true, true, ServiceOutcome::Dismissed(), "opened impression net closed"},
        {"rewarded fails", true, true, ServiceOutcome::Failure("broken"), "showFailed(broken)"},
        {"rewarded not loaded", true, false, ServiceOutcome::Success(), "showFailed(no rewarded advertisement loaded)"},
        {"interstitial closed", false, true, ServiceOutcome::Success(), "opened showSucceeded impression net closed"},
        {"interstitial fails", false, true, ServiceOutcome::Failure("broken"), "showFailed(broken)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Gives the impression a known network name, which appears as "impression net" in the
        // expected events.
        Services().LoadSettings({{"impression", {{"adNetwork", "net"}}}});
        Listen();
        auto& script = Services().Script();
        const std::string kind = c.rewarded ? "rewarded" : "interstitial";
        script.Push("mediation." + kind + ".load", ServiceOutcome::Success());
        script.Push("mediation." + kind + ".show", c.outcome);
        if (c.loaded) {
            c.rewarded ? Mediation().LoadRewarded() : Mediation().LoadInterstitial();
            Step(1);
            EXPECT_EQ(Heard(), "ready");
        }
        c.rewarded ? Mediation().ShowRewarded() : Mediation().ShowInterstitial();
        EXPECT_EQ(Heard(), "");
        // Checked before any frame, so the advertisement is used up by the call itself and not by
        // its answer. This holds for a show that later fails as well.
        EXPECT_FALSE(c.rewarded ? Mediation().IsRewardedAvailable() : Mediation().IsInterstitialReady())
            << "a shown advertisement is used up";
        // One frame delivers the whole sequence for a show, from opened to closed.
        Step(1);
        EXPECT_EQ(Heard(), c.events);
    }
}

// The record keeps one line per call, in call order. A query is recorded too, with the answer it
// gave, so asking whether a rewarded advertisement is available adds a line. The null callback of
// the app-open load leaves no trace in its line.
TEST_F(ServicesTest, EveryCallIsRecordedWithItsArguments) {
    auto& m = Mediation();
    m.Init("abc123");
    m.SetConsent(true);
    m.LoadBanner(BannerPosition::Bottom);
    m.IsRewardedAvailable();
    Services().MobileAds().LoadAppOpen("unit/1", nullptr);
    EXPECT_EQ(Services().Record().Dump(),
              "mediation.init(abc123)\n"
              "mediation.consent(true)\n"
              "mediation.banner.load(Bottom)\n"
              "mediation.rewarded.isAvailable(false)\n"
              "mobileads.appopen.load(unit/1)\n");
}

TEST_F(ServicesTest, TheSettingsFileGivesKeysAndOutcomes) {
    // The file is read when the services are first used, so the fixture's content must hold it.
    content->AddFile(PhoneServices::kSettingsFile,
                     {{"keys", {{"appKeyAndroid", "0a1b2c3d"}}},
                      {"defaults", {{"mediation.rewarded.load", {{"result", "failure"}, {"error", "offline"}}}}},
                      {"outcomes", {{"mediation.rewarded.load", {{{"result", "success"}}}}}}});
    EXPECT_EQ(Services().Setting("appKeyAndroid"), "0a1b2c3d");
    // An unknown key gives an empty text and no error, so a caller has to test for empty itself.
    EXPECT_EQ(Services().Setting("missing"), "");
    Listen();
    // The file lists one outcome and one default for this operation: the first load takes the
    // success, the second falls back to the failure.
    Mediation().LoadRewarded();
    Mediation().LoadRewarded();
    Step(1);
    EXPECT_EQ(Heard(), "ready loadFailed(offline)");
}

TEST_F(ServicesTest, AppOpenAdvertisementsAndApplicationStates) {
    auto& ads = Services().MobileAds();
    ads.paidValue = {1250, "USD"};
    std::shared_ptr<AppOpenAd> held;
    // A starting text that no answer would give separates "not called yet" from a call with an
    // empty error.
    std::string error = "unanswered";
    Services().Script().Push("mobileads.appopen.load", ServiceOutcome::Failure("no fill"));
    Services().Script().Push("mobileads.appopen.load", ServiceOutcome::Success());
    auto answer = [&](std::shared_ptr<AppOpenAd> ad, const std::string& e) {
        held = std::move(ad);
        error = e;
    };
    ads.LoadAppOpen("unit/1", answer);
    EXPECT_EQ(error, "unanswered");
    // A failed load still calls back, with a null advertisement and the error text, so a caller
    // must check the pointer before using it.
    Step(1);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(error, "no fill");
    ads.LoadAppOpen("unit/1", answer);
    Step(1);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->CanShowAd());

    held->fullScreenOpened.Subscribe([&] { heard.push_back("opened"); });
    held->impressionRecorded.Subscribe([&] { heard.push_back("impression"); });
    held->paid.Subscribe([&](const AdValue& v) { heard.push_back("paid " + std::to_string(v.valueMicros) + v.currencyCode); });
    held->fullScreenClosed.Subscribe([&] { heard.push_back("closed"); });
    ads.appStateChanged.Subscribe([&](AppState s) { heard.push_back(AppStateName(s)); });
    Services().Script().Push("mobileads.appopen.show", ServiceOutcome::Success());
    held->Show();
    // Asked for after the show and delivered after all of its events. Neither call raises anything
    // by itself, which the empty list below confirms.
    ads.NotifyAppState(AppState::Foreground);
    EXPECT_FALSE(held->CanShowAd()) << "shown once";
    EXPECT_TRUE(heard.empty());
    // Stopped before the frame to show that app-open events and state changes also run on real
    // time.
    Time::SetTimeScale(0);
    Step(1);
    std::string all;
    for (auto& h : heard) all += (all.empty() ? "" : " ") + h;
    // The amount and currency stand together because the handler joins them without a space: 1250
    // and "USD" give "1250USD".
    EXPECT_EQ(all, "opened impression paid 1250USD closed Foreground");
}

// An answer that asks again is answered at a later pump, not in the same one.
TEST_F(ServicesTest, APaidValueThatIsNoWholeNumberOfMicrosIsRefused) {
    // Three ways to be wrong: 1e19 is whole but beyond the signed 64-bit limit of about 9.2e18,
    // 12.5 has a fraction, and "1250" is a text and not a number.
    for (const json& bad : {json(1e19), json(12.5), json("1250")}) {
        SCOPED_TRACE(bad.dump());
        try {
            Services().LoadSettings({{"appOpenPaid", {{"valueMicros", bad}, {"currencyCode", "USD"}}}});
            // Reached only if LoadSettings returns. The catch is written out, and not left to
            // EXPECT_THROW, so that the message can be compared, including the value as it was
            // found.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "settings/services.json: \"appOpenPaid.valueMicros\" must be a whole number of micros, found " +
                          bad.dump());
        }
        // A refused value must leave the earlier amount in place, here the 0 it started with.
        EXPECT_EQ(Services().MobileAds().paidValue.valueMicros, 0);
    }
}

TEST_F(ServicesTest, AnAnswerPostedDuringThePumpWaitsForTheNext) {
    int delivered = 0;
    Services().Post(0, [&] {
        ++delivered;
        // Posted with no delay from inside the pump. If the same pump delivered it, an answer that
        // keeps asking again could hold a single frame for ever.
        Services().Post(0, [&] { ++delivered; });
    });
    Step(1);
    EXPECT_EQ(delivered, 1);
    Step(1);
    EXPECT_EQ(delivered, 2);
    // Both answers have been taken out of the queue, so nothing delivered is left to run a second
    // time.
    EXPECT_EQ(Services().PendingAnswers(), 0u);
}

}  // namespace
