// The facade's consent decision at start-up, against the simulated consent-management SDK.
#include <gtest/gtest.h>

#include <optional>

#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/AndroidJava.h"
#include "platform/services/ConsentSdk.h"
#include "platform/services/PhoneServices.h"
#include "services/ManagerAds.h"
#include "app/types/ServiceTypes.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;
using namespace testing_support;
using game::ManagerAds;
using nlohmann::json;

namespace {

// The two Java classes the simulated phone can find. The "native class missing" case cuts the list
// down to the player class, so that the read of the stored string has nothing to call.
const json kNative = {{"classes", {AndroidJava::kPlayerClass, "com.quorvale.utility.PlayerPrefsNativeAndroid"}}};

class ConsentTest : public EngineFixture {
protected:
    // Scenes name their components by a type string, so "ManagerAds" has to be registered before
    // Boot loads one.
    void SetUp() override {
        game::RegisterServiceTypes();
        EngineFixture::SetUp();
    }
    // A consent form holds the time scale at 0 while it is up, and the preferences outlast an
    // engine, so both are put back here for whatever test runs next.
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
        Prefs::DeleteAll();
    }

    // The platform is set before Restart so that the new engine starts with it, and the settings
    // file is in place before the scene loads, because the facade's start-up depends on it. The
    // ASSERT leaves only this helper: the calling test goes on after a failed load.
    void Boot(const std::string& platform, json services) {
        settings.platform = platform;
        Restart();
        content->AddFile(PhoneServices::kSettingsFile, services);
        ASSERT_TRUE(LoadScene({{"objects", {{{"name", "Ads"}, {"components", {{{"type", "ManagerAds"}}}}}}}}));
    }
    PhoneServices& Services() { return PhoneServices::Current(); }
    int Calls(const std::string& op) { return Services().Record().Count(op); }
};

TEST_F(ConsentTest, TheConsentTree) {
    using O = ServiceOutcome;
    // One start-up: what the phone and the SDK hold beforehand, what the SDK answers, then what
    // must be seen.
    struct Case {
        const char* name;
        const char* platform;
        std::optional<std::string> stored;  // the consent string before the start
        bool nativeClass;
        std::optional<O> infoUpdate;  // none: no answer ever
        bool formRequired;
        // None means that no form outcome is scripted. That differs from NoAnswer, where the form
        // comes up and is never dismissed.
        std::optional<O> form;
        bool canRequestAds;
        // expected
        bool consent;
        bool formShown;
        float timeScaleWhileAnswering;  // one second in: 0 while a form is up
        bool decided;                   // every kind asked for again after the decision
    };
    // The argument is the delay in seconds. At 2 the form is still up at the one-second check and
    // gone by the final one, which comes at five seconds.
    const O answered = O::Success(2).With({{"answer", "1~2878.99"}});
    const O answeredEmpty = O::Success(2).With({{"answer", ""}});
    // A usable stored string settles the matter without a form, even where one is required. "form
    // error" fails after 0.5 seconds, so time is already running again at the one-second check,
    // and consent still comes out true. Only "form hangs" and "information never answers" stay
    // undecided, which leaves them at the start-up load alone.
    const Case cases[] = {
        {"stored string present", "Android", "1~2878.1", true, O::Success(), true, answered, true, true, false, 1, true},
        {"short stored string", "Android", "abc", true, O::Success(), false, {}, true, false, false, 1, true},
        {"absent, information fails", "Android", {}, true, O::Failure("offline"), true, answered, true, true, false, 1, true},
        {"absent, form answered", "Android", {}, true, O::Success(), true, answered, true, true, true, 0, true},
        {"absent, form left empty", "Android", {}, true, O::Success(), true, answeredEmpty, true, false, true, 0, true},
        {"absent, no form required", "Android", {}, true, O::Success(), false, {}, true, false, false, 1, true},
        {"form answered, requests not allowed", "Android", {}, true, O::Success(), true, answered, false, false, true, 0, true},
        {"form error", "Android", {}, true, O::Success(), true, O::Failure("form broke", 0.5f), true, true, true, 1, true},
        {"form hangs", "Android", {}, true, O::Success(), true, O::NoAnswer(), true, false, true, 0, false},
        {"information never answers", "Android", {}, true, {}, true, answered, true, false, false, 1, false},
        {"native class missing", "Android", "1~2878.1", false, O::Success(), false, {}, true, false, false, 1, true},
        {"iPhone, stored in the engine's preferences", "iPhone", "1~2878.1", true, O::Success(), true, answered, true, true, false, 1, true},
        {"neither phone", "Editor", {}, true, O::Success(), true, answered, true, true, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The iPhone row writes its string into the engine's preferences, which a Restart does not
        // clear, so each case begins by emptying them.
        Prefs::DeleteAll();
        json native = kNative;
        if (!c.nativeClass) native["classes"] = json::array({AndroidJava::kPlayerClass});
        json consent = {{"formRequired", c.formRequired}, {"canRequestAds", c.canRequestAds}};
        json services = {{"native", native},
                         {"consent", consent},
                         {"defaults", {{"mobileads.init", {{"result", "success"}}}}}};
        // The platform is wrapped in std::string so that the comparison is of text and not of two
        // pointers. On Android the string belongs to the phone's shared preferences, which are
        // part of the settings.
        if (c.stored && std::string(c.platform) == "Android")
            services["native"]["sharedPrefs"] = {{ConsentSdk::kAdditionalConsentKey, *c.stored}};
        // On the iPhone the same key is read from the engine's own preferences. It is written
        // before Boot and has to last through the Restart in there.
        if (c.stored && std::string(c.platform) == "iPhone") Prefs::SetString(ConsentSdk::kAdditionalConsentKey, *c.stored);
        Boot(c.platform, services);
        // The script for this case alone; the first pump comes after these.
        Services().Script().Clear();
        Services().Script().SetDefault("mobileads.init", O::Success());
        // With nothing pushed the request stays open, which is how the "information never answers"
        // row is made.
        if (c.infoUpdate) Services().Script().Push("consent.infoUpdate", *c.infoUpdate);
        if (c.form) Services().Script().Push("consent.form", *c.form);

        Step(60);  // one second: information answered, no form dismissed yet
        EXPECT_EQ(Time::TimeScale(), c.timeScaleWhileAnswering);
        // Another 240 frames are four seconds at 60 a second, well past the two-second form.
        Step(240);
        EXPECT_EQ(Services().Mediation().Consent(), c.consent) << Services().Record().Dump();
        EXPECT_EQ(Services().Record().Dump().find("consent.form(shown)") != std::string::npos, c.formShown);
        // A hanging form can stop time only if it was really shown, so the scripted outcome alone
        // is not enough.
        const bool hangs = c.form && c.form->kind == O::Kind::NoAnswer && c.formShown;
        EXPECT_EQ(Time::TimeScale(), hangs ? 0.0f : 1.0f) << "time comes back once the form is done";
        // Start-up asks for each kind once, the decision once more.
        EXPECT_EQ(Calls("mediation.interstitial.load"), c.decided ? 2 : 1);
        EXPECT_EQ(Calls("mediation.rewarded.load"), c.decided ? 2 : 1);
    }
}

// Nothing calls the re-check, so scene data would: it asks again every `timeRecallCMP` seconds
// while requests are allowed and the stored string fails, and stops once it passes.
TEST_F(ConsentTest, TheRecheckRepeatsUntilTheConsentIsStored) {
    // No string is stored and no form is required, so the check goes on failing until the test
    // itself stores a string.
    Boot("Android", {{"native", kNative}, {"consent", {{"formRequired", false}}}});
    ManagerAds& ads = *ManagerAds::ins;
    ads.timeRecallCMP = 1;
    Step(2);
    // Start-up has already asked for the information, so the re-check's requests are counted from
    // here.
    const int before = Calls("consent.infoUpdate");
    ads.CheckShowCMP();
    // 130 frames are a little over two seconds, which leaves room for two waits of one second and
    // not for a third.
    Step(130);
    EXPECT_EQ(Calls("consent.infoUpdate") - before, 2);
    Services().Native().SetSharedPref(ConsentSdk::kAdditionalConsentKey, "1~2878.4");
    Step(130);
    EXPECT_EQ(Calls("consent.infoUpdate") - before, 2) << "a stored consent ends the re-check";

    // With the string gone the check would fail and repeat again, so an unchanged count below can
    // only come from the stop.
    Services().Native().DeleteSharedPref(ConsentSdk::kAdditionalConsentKey);
    ads.CheckShowCMP();
    ads.StopCheckShowCMP();
    Step(130);
    EXPECT_EQ(Calls("consent.infoUpdate") - before, 2);
}

// On Android the consent-management SDK keeps its string in the phone's own shared preferences,
// which outlive the game: the form answered in one run does not come back in the next.
TEST_F(ConsentTest, AnAnsweredFormStaysAnsweredInTheNextRun) {
    using O = ServiceOutcome;
    // With a data folder open the simulated phone writes its shared preferences to disk, and the
    // second run can find them.
    TempDir data;
    Prefs::Open(data.Path());
    // The information request is answered by default in both runs, so a missing form in run 2
    // cannot be blamed on a request that never came back.
    const json services = {{"native", kNative},
                           {"consent", {{"formRequired", true}, {"answer", "1~2878.5"}}},
                           {"defaults", {{"mobileads.init", {{"result", "success"}}}, {"consent.infoUpdate", {{"result", "success"}}}}}};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Boot("Android", services);
        // Scripted in both runs on purpose: in run 2 the outcome stays unused, because the stored
        // string is found first.
        Services().Script().Push("consent.form", O::Success(1));
        Step(240);
        // Run 1 shows the form and stores its answer. Run 2 passes on the stored string, so
        // neither the form nor the reset is called.
        EXPECT_EQ(Calls("consent.form"), run == 1 ? 1 : 0) << Services().Record().Dump();
        EXPECT_EQ(Calls("consent.reset"), run == 1 ? 1 : 0);
        EXPECT_TRUE(Services().Mediation().Consent());
        EXPECT_EQ(Time::TimeScale(), 1.0f);
    }
    // The folder is removed when `data` goes out of scope, so the preferences let go of it first.
    Prefs::Close();
}

}  // namespace
