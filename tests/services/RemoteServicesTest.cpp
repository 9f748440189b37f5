// The remote hint interval, attribution start-up, the native preferences bridge and the analytics
// and social start-ups, against the simulated SDKs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/AndroidJava.h"
#include "platform/services/PhoneServices.h"
#include "services/ManagerAds.h"
#include "services/PlayerPrefsNative.h"
#include "app/types/ServiceTypes.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;
using namespace testing_support;
using game::ManagerAds;
using nlohmann::json;
using O = ServiceOutcome;

namespace {

class RemoteServicesTest : public EngineFixture {
protected:
    void SetUp() override {
        game::RegisterServiceTypes();
        EngineFixture::SetUp();
    }
    // The hide test changes the time scale, and that is not tied to one engine, so it is set back
    // to 1 after the fixture has gone down.
    void TearDown() override {
        EngineFixture::TearDown();
        Application::Reset();
        Time::SetTimeScale(1);
    }
    PhoneServices& Services() { return PhoneServices::Current(); }
    // `components` is an array of component objects, which is why callers with a single component
    // still write a pair of braces around it.
    void LoadBoot(json components) {
        ASSERT_TRUE(LoadScene({{"objects", {{{"name", "Ads"}, {"components", components}}}}})) << log.Dump();
    }
    // Each search starts where the last match ended, so the lines must come in the given order,
    // though others may stand between them. ASSERT stops at the first miss, before the failed
    // position could be used as the next start.
    void ExpectInOrder(const std::vector<std::string>& lines) {
        const std::string all = log.Dump();
        size_t at = 0;
        for (const std::string& line : lines) {
            const size_t found = all.find(line, at);
            ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << all;
            at = found + line.size();
        }
    }
};

// The interval is read once the fetched values are active, so this run already has the server's.
TEST_F(RemoteServicesTest, TheRemoteHintInterval) {
    struct Case {
        const char* name;
        json server;
        O fetch;
        bool online;
        float interval;
        const char* line;
    };
    // Three numbers tell the sources apart: 30 is the facade's own interval, 7 the value active
    // beforehand, and the rest come from the server. Zero and negative numbers are taken as they
    // are and "12" is read as a number, while "abc" leaves 30. Offline, throttled, failed and
    // canceled fetches also leave 30: they never get as far as reading the 7.
    const Case cases[] = {
        {"45", 45, O::Success(), true, 45, "Remote data loaded and ready"},
        {"0", 0, O::Success(), true, 0, "Fetch completed successfully!"},
        {"-5", -5, O::Success(), true, -5, "Fetch completed successfully!"},
        {"a word", "abc", O::Success(), true, 30, "is not a whole number of seconds"},
        {"a whole number as text", "12", O::Success(), true, 12, "Fetch completed successfully!"},
        {"offline", 45, O::Success(), false, 30, "Error. Check internet connection!"},
        {"throttled", 45, O::Failure("throttled").With({{"throttledEndTime", "noon"}}), true, 30, "Fetch throttled until noon"},
        {"failed", 45, O::Failure("error"), true, 30, "Fetch failed for unknown reason"},
        {"pending, completed", 45, O::Success().With({{"status", "pending"}}), true, 7, "Latest Fetch call still pending."},
        {"canceled", 45, O::Success().With({{"task", "canceled"}}), true, 30, "Fetch canceled."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        log.Clear();
        Services().LoadSettings({{"remoteConfig", {{"server", {{"Time_Show_Ads", c.server}}},
                                                   {"active", {{"Time_Show_Ads", 7}}}}},
                                 {"reachability", c.online ? "lan" : "none"}});
        Services().Script().Push("analytics.fetch", c.fetch);
        // Activation takes half a second, so an interval read straight after the fetch would still
        // be the 7.
        Services().Script().SetDefault("analytics.activate", O::Success(0.5f));
        LoadBoot({{{"type", "ManagerAds"}}, {{"type", "ConfigRemote"}}});
        // At 60 frames a second this is one second in. The further 120 frames make three, enough
        // for the two-second wait and the half-second activation.
        Step(60);
        EXPECT_EQ(ManagerAds::ins->timeShowAds, 30.0f) << "nothing before two seconds";
        Step(120);
        // A pending fetch still completes its task: the value active before is taken.
        const float expected = std::string(c.name) == "pending, completed" ? 7.0f : c.interval;
        EXPECT_EQ(ManagerAds::ins->timeShowAds, expected) << log.Dump();
        EXPECT_TRUE(log.Contains(c.line)) << log.Dump();
        // Without a connection the SDK is not asked at all; every other row asks once.
        EXPECT_EQ(Services().Record().Count("analytics.fetch"), c.online ? 1 : 0);
    }
}

TEST_F(RemoteServicesTest, AttributionStartsOnceAndLogsWhatTheSdkReports) {
    // `op` is the SDK report that the outcome is scripted for, and `lines` are the log lines it
    // must give, in order.
    struct Case {
        const char* name;
        const char* op;
        O outcome;
        std::vector<std::string> lines;
    };
    // Truth values are logged with a capital letter. The failed event gives no willRetry, which is
    // logged as False, and a deep link without a url gets a line of its own.
    const Case cases[] = {
        {"session tracked", "attribution.session", O::Success().With({{"message", "ok"}, {"adid", "d1"}}),
         {"Session tracked successfully!", "Message: ok", "Adid: d1"}},
        {"session failed", "attribution.session", O::Failure("down").With({{"willRetry", true}}),
         {"Session tracking failed!", "Message: down", "WillRetry: True"}},
        {"event tracked", "attribution.event", O::Success().With({{"eventToken", "e1"}, {"jsonResponse", {{"a", 1}}}}),
         {"Event tracked successfully!", "EventToken: e1", "JsonResponse: {\"a\":1}"}},
        {"event failed", "attribution.event", O::Failure("bad"), {"Event tracking failed!", "Message: bad", "WillRetry: False"}},
        {"deep link", "attribution.deeplink", O::Success().With({{"url", "game://x"}}),
         {"Deferred deeplink reported!", "Deeplink URL: game://x"}},
        {"no deep link", "attribution.deeplink", O::Success(), {"Deferred deeplink reported!", "Deeplink URL is null!"}},
        {"attribution", "attribution.attribution", O::Success().With({{"network", "n"}, {"campaign", "c"}}),
         {"Attribution changed!", "Network: n", "Campaign: c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        log.Clear();
        // The token is given only in the settings, so finding it in the start call shows that it
        // was taken from there.
        Services().LoadSettings({{"keys", {{"attributionToken", "token-from-settings"}}}});
        Services().Script().Push(c.op, c.outcome);
        LoadBoot({{{"type", "AttributionManager"}}});
        Step(3);
        const std::string record = Services().Record().Dump();
        EXPECT_NE(record.find("attribution.start(token-from-settings, production)"), std::string::npos) << record;
        ExpectInOrder(c.lines);
        // No case supplies a tracker name, so its label must not turn up in any of them.
        EXPECT_FALSE(log.Contains("Tracker name: ")) << "only present fields are written";
    }
}

TEST_F(RemoteServicesTest, TheNativePreferencesBridgeFallsBackToTheDefault) {
    struct Case {
        const char* name;
        json native;
        std::string expected;
        const char* line;
        LogLevel level;
    };
    // The player class leads to the activity and the native class does the reading, so a lookup
    // needs both.
    const json both = json::array({AndroidJava::kPlayerClass, game::QV::Utils::PlayerPrefsNative::kNativeClass});
    // Every failure ends in the caller's default, but the log tells them apart: a Java exception
    // is an error, while a missing activity and a key with nothing stored are logged at debug
    // level.
    const Case cases[] = {
        {"stored", {{"classes", both}, {"sharedPrefs", {{"k", "v1"}}}}, "v1", "SharePref k : v1", LogLevel::Debug},
        {"stored empty", {{"classes", both}, {"sharedPrefs", {{"k", ""}}}}, "", "SharePref k : ", LogLevel::Debug},
        {"none stored", {{"classes", both}}, "dflt", "SharePref k : dflt", LogLevel::Debug},
        {"class missing", {{"classes", json::array({AndroidJava::kPlayerClass})}}, "dflt",
         "PlayerPrefsNative GetString is error: java.lang.ClassNotFoundException", LogLevel::Error},
        {"no activity", {{"classes", both}, {"activity", false}}, "dflt", "remainMemory nullllll", LogLevel::Debug},
        {"call fails", {{"classes", both}, {"failCalls", "java.lang.RuntimeException: boom"}}, "dflt",
         "PlayerPrefsNative GetString is error: java.lang.RuntimeException: boom", LogLevel::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        log.Clear();
        Services().LoadSettings({{"native", c.native}});
        // Two calls, because a bridge that remembered its first failure would still return the
        // right value but write its line only once.
        for (int call = 0; call < 2; ++call)
            EXPECT_EQ(game::QV::Utils::PlayerPrefsNative::GetString("k", "dflt"), c.expected) << call;
        EXPECT_EQ(log.Count(c.line), 2) << "every call, not only the first\n" << log.Dump();
        EXPECT_TRUE(log.Contains(c.line, c.level));
    }
    Restart();
    // A number is read through the same bridge: 42 is stored under "n", and the missing key gives
    // the default of 1 that was passed in.
    Services().LoadSettings({{"native", {{"classes", both}, {"sharedPrefs", {{"n", 42}}}}}});
    EXPECT_EQ(game::QV::Utils::PlayerPrefsNative::GetInt("n", 1), 42);
    EXPECT_EQ(game::QV::Utils::PlayerPrefsNative::GetInt("missing", 1), 1);
}

TEST_F(RemoteServicesTest, AnalyticsAndSocialStartBesideTheAds) {
    // `line` is the log text to look for; with a null pointer nothing is checked in the log.
    struct Case {
        const char* name;
        O dependencies;
        O social;
        bool activated;
        const char* line;
    };
    // The start-ups do not wait on each other: failed dependencies still leave the social SDK
    // activated, and a failed social start still leaves analytics collecting.
    const Case cases[] = {
        {"both fine", O::Success(), O::Success(), true, nullptr},
        {"dependencies missing", O::Failure("x"), O::Success(), true, "Could not resolve all analytics dependencies"},
        {"social fails", O::Success(), O::Failure("x"), false, "Failed to Initialize the social SDK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        log.Clear();
        Services().Script().Push("analytics.checkDependencies", c.dependencies);
        Services().Script().Push("social.init", c.social);
        LoadBoot({{{"type", "ManagerAds"}}});
        Step(3);
        EXPECT_TRUE(Services().Analytics().CollectionEnabled()) << "switched on whatever the check says";
        EXPECT_EQ(Services().Record().Count("social.activateApp"), c.activated ? 1 : 0);
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << log.Dump();
        }
    }
}

// The social SDK's hide stops the game and its show restarts it.
TEST_F(RemoteServicesTest, HidingTheGameStopsTime) {
    // Both delays run from the same start: the hide comes at 0.5 seconds and the show at 1.0.
    // After 42 frames, 0.7 seconds, the game is hidden; after 82, nearly 1.4, it is back. The show
    // arrives although the time scale is 0, so the delays do not follow game time.
    Services().LoadSettings({{"social", {{"hides", {{{"delay", 0.5}, {"shown", false}}, {{"delay", 1.0}, {"shown", true}}}}}}});
    Services().Script().Push("social.init", O::Success());
    LoadBoot({{{"type", "ManagerAds"}}});
    Step(2);
    Step(40);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Step(40);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// A later run whose fetch is throttled reads the value that an earlier run activated, which the
// phone kept; a phone that kept none has the settings' start value.
TEST_F(RemoteServicesTest, AThrottledFetchKeepsTheIntervalActivatedInAnEarlierRun) {
    // The open data folder carries the activated value from one run to the next.
    TempDir data;
    Prefs::Open(data.Path());
    // No value is active in the settings, so a 45 in a throttled run must have been kept from the
    // first.
    const json settings = {{"remoteConfig", {{"server", {{"Time_Show_Ads", 45}}}, {"active", json::object()}}}};
    // The task is marked as completed, so the facade's interval is still read from the active
    // values. The throttled row in TheRemoteHintInterval has no such mark and stays at 30.
    const O throttled = O::Failure("throttled").With({{"task", "completed"}, {"throttledEndTime", "noon"}});
    struct Run {
        O fetch;
        float interval;
    };
    // Run 1 fetches and activates 45. Runs 2 and 3 are throttled and still read 45, the third
    // showing that a throttled run does not wipe what was kept.
    const Run runs[] = {{O::Success(), 45}, {throttled, 45}, {throttled, 45}};
    for (const Run& r : runs) {
        Restart();
        log.Clear();
        Services().LoadSettings(settings);
        Services().Script().Push("analytics.fetch", r.fetch);
        Services().Script().SetDefault("analytics.activate", O::Success(0.5f));
        LoadBoot({{{"type", "ManagerAds"}}, {{"type", "ConfigRemote"}}});
        // 180 frames are three seconds, past the two-second wait and the half-second activation.
        Step(180);
        EXPECT_EQ(ManagerAds::ins->timeShowAds, r.interval) << log.Dump();
    }
    // The log is cleared at the start of each run, so this looks at the last, throttled one.
    EXPECT_TRUE(log.Contains("Fetch throttled until noon")) << log.Dump();
    // TearDown does not close the preferences in this fixture, so the test does it before its
    // folder is removed.
    Prefs::Close();
}

}  // namespace
