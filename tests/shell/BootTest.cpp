#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/localization/Localization.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/PhoneServices.h"
#include "platform/services/ServiceScript.h"
#include "platform/ui/Image.h"
#include "services/ManagerAds.h"
#include "shell/LoadingScene.h"
#include "platform/ui/Text.h"
#include "tests/shell/ShellFixture.h"

using namespace engine;
using game::ManagerAds;
using shell_test::ShellFixture;

namespace {

class BootTest : public ShellFixture {
protected:
    static constexpr float kStep = 0.05f;

    struct Run {
        std::optional<double> menuAt;  // real seconds at which the menu became the active scene
        float lastFill = 0;            // the bar when the boot scene was last seen
    };

    // Boots, stepping at kStep, until the menu is active or `limit` real seconds have passed.
    // `frozenUntil` keeps the time scale at 0 from the start up to that real time.
    Run Boot(float limit, float frozenUntil = 0) {
        EXPECT_TRUE(Load("LoadingScene"));
        Run run;
        if (frozenUntil > 0) Time::SetTimeScale(0);
        while (Time::UnscaledTime() < limit) {
            if (frozenUntil > 0 && Time::UnscaledTime() >= frozenUntil) Time::SetTimeScale(1);
            if (auto* bar = FindComponent<Image>("Canvas/Loading/Bar")) run.lastFill = bar->fillAmount;
            Step(1, kStep);
            if (ActiveScene() == "MainScene") {
                run.menuAt = Time::UnscaledTime();
                break;
            }
        }
        return run;
    }
};

// When the menu comes in: the bar's full run or the close of the app-open advertisement asked
// for at 10 s, whichever comes first; activation lags the release by the load's few frames.
TEST_F(BootTest, TheMenuComesInAtTheBarsEndOrTheAppOpenClose) {
    struct Case {
        const char* name;
        std::optional<ServiceOutcome> load;  // both app-open loads of the start-up; default when absent
        std::optional<ServiceOutcome> show;
        bool facade;
        float timeShowOpenAdd;
        float formFor;  // real seconds the consent form stays up (and time stands still)
        double menuAt;
        float fillAbout;  // where the bar stopped
        int shows;
    };
    using O = ServiceOutcome;
    const Case cases[] = {
        {"shown at 10, closed at 12", {}, O::Success(2), true, 10, 0, 12, 0.8f, 1},
        {"closed early, at 10.5", {}, O::Success(0.5f), true, 10, 0, 10.5, 0.7f, 1},
        {"not ready: the load failed", O::Failure("no fill"), {}, true, 10, 0, 15, 1, 0},
        {"still on screen when the bar ends", {}, O::Success(8), true, 10, 0, 15, 1, 1},
        {"no facade", {}, {}, false, 10, 0, 15, 1, 0},
        {"asked for only after the bar's end", {}, {}, true, 20, 0, 15, 1, 0},
        {"consent form for 20 s, no ad", O::Failure("no fill"), {}, true, 10, 20, 35, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // Scripted first: a new script replaces what was pushed.
        if (c.formFor > 0) {
            Services().ApplyScript({{"consent", {{"formRequired", true}}}});
            Services().Script().Push("consent.infoUpdate", O::Success());
            Services().Script().Push("consent.form", O::Success(c.formFor));
        }
        // The start-up asks twice: once when the mobile-ads SDK is up, once after the consent decision.
        if (c.load)
            for (int i = 0; i < 2; ++i) Services().Script().Push("mobileads.appopen.load", *c.load);
        if (c.show) Services().Script().Push("mobileads.appopen.show", *c.show);
        nlohmann::json scene = content->ReadJson("scenes/LoadingScene.json");
        auto& roots = scene["objects"];
        if (!c.facade) roots.erase(roots.begin());  // the facade's object comes first
        for (auto& root : roots)
            if (root["name"] == "Canvas") root["children"][0]["components"][2]["timeShowOpenAdd"] = c.timeShowOpenAdd;
        content->AddFile("scenes/LoadingScene.json", scene);

        const Run run = Boot(60);
        ASSERT_TRUE(run.menuAt) << log.Dump();
        const double lag = (settings.sceneLoadFrames + 2) * kStep;
        EXPECT_GE(*run.menuAt, c.menuAt - 1e-3);
        EXPECT_LE(*run.menuAt, c.menuAt + lag);
        EXPECT_NEAR(run.lastFill, c.fillAbout, 0.02f);
        EXPECT_EQ(Services().Record().Count("mobileads.appopen.show"), c.shows);
        EXPECT_EQ(Services().Record().Count("ingameads.init"), 1);
        if (c.facade) {
            EXPECT_TRUE(ManagerAds::ins) << "the facade survives the boot scene";
        }
        log.Clear();
        // An app-open close after the boot scene is gone reaches its handler, which does nothing.
        Step(static_cast<int>(10 / kStep), kStep);
        EXPECT_FALSE(log.HasErrors()) << log.Dump();
        EXPECT_EQ(ActiveScene(), "MainScene");
    }
}

TEST_F(BootTest, ALaterAppOpenCloseAfterTheBootSceneIsGoneDoesNothing) {
    ASSERT_TRUE(Boot(30).menuAt);
    ASSERT_TRUE(ManagerAds::ins);
    EXPECT_TRUE(ManagerAds::ins->closeOpenAds.Empty()) << "the boot scene's handler went with it";
    Step(static_cast<int>(1 / kStep), kStep);  // the next app-open loads
    // The game comes back to the foreground: another app-open shows and closes.
    Services().MobileAds().NotifyAppState(AppState::Foreground);
    Step(static_cast<int>(5 / kStep), kStep);
    EXPECT_EQ(Services().Record().Count("mobileads.appopen.show"), 2);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

// The start-up asks for a banner and hides it at once, before its load has ended. Whatever the
// order of the answers after that, no banner is on the loading screen, and the menu's request
// alone shows one, while advertisements are on.
TEST_F(BootTest, TheStartUpBannerStaysHiddenUntilTheMenuAsks) {
    using O = ServiceOutcome;
    struct Case {
        const char* name;
        std::vector<O> bannerLoads;  // the first loads' answers; then the settings' default
        bool appOpenFails;
        bool canShowAds;
        int minLoads;  // banner loads seen by the time the menu is in
    };
    const Case cases[] = {
        {"the hide sent before the load ends", {}, false, true, 1},
        {"no app-open advertisement to hide it", {}, true, true, 1},
        {"advertisements off", {}, false, false, 1},
        {"a retry after a failed load", {O::Failure("no fill"), O::Success(0.2f)}, false, true, 3},
        {"the consent decision's second load", {O::Success(0.1f), O::Success(0.1f)}, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        for (const O& o : c.bannerLoads) Services().Script().Push("mediation.banner.load", o);
        if (c.appOpenFails)
            for (int i = 0; i < 2; ++i) Services().Script().Push("mobileads.appopen.load", O::Failure("no fill"));
        nlohmann::json scene = content->ReadJson("scenes/LoadingScene.json");
        scene["objects"][0]["components"][0]["canShowAds"] = c.canShowAds;  // the facade's object comes first
        content->AddFile("scenes/LoadingScene.json", scene);

        ASSERT_TRUE(Load("LoadingScene"));
        int shownOnTheLoadingScreen = 0;
        while (ActiveScene() != "MainScene" && Time::UnscaledTime() < 30) {
            Step(1, kStep);
            if (ActiveScene() == "LoadingScene" && Services().Mediation().BannerVisible()) ++shownOnTheLoadingScreen;
        }
        ASSERT_EQ(ActiveScene(), "MainScene");
        EXPECT_EQ(shownOnTheLoadingScreen, 0) << Services().Record().Dump();
        EXPECT_GE(Services().Record().Count("mediation.banner.load"), c.minLoads);
        Step(static_cast<int>(1 / kStep), kStep);
        EXPECT_EQ(Services().Mediation().BannerVisible(), c.canShowAds) << Services().Record().Dump();
        // A load in the menu keeps the banner as the menu left it.
        Services().Mediation().LoadBanner(BannerPosition::Bottom);
        Step(static_cast<int>(1 / kStep), kStep);
        EXPECT_EQ(Services().Mediation().BannerVisible(), c.canShowAds);
    }
}

// The language saved by the menu is applied once the localisation has started.
TEST_F(BootTest, TheSavedLanguageIsApplied) {
    struct Case {
        std::optional<int> saved;
        const char* locale;
        const char* loadingText;
        bool warned;
    };
    const Case cases[] = {
        {{}, "en", "Loading...", false},
        {0, "en", "Loading...", false},
        {1, "fr", "Chargement...", false},
        {2, "en", "Loading...", true},
        {-1, "en", "Loading...", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "none");
        Prefs::DeleteAll();
        if (c.saved) Prefs::SetInt("localizationID", *c.saved);
        Start();
        ASSERT_TRUE(Load("LoadingScene"));
        Step(5);
        EXPECT_EQ(Localization::SelectedLocale(), c.locale);
        EXPECT_EQ(FindComponent<Text>("Canvas/Loading/Title")->text, c.loadingText);
        EXPECT_EQ(log.Contains("is not among the 2 locales", LogLevel::Warning), c.warned);
        log.Clear();
    }
}

}  // namespace
