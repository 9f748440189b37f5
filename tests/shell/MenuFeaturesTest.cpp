// The menu's chapter unlocks, language list, version check and save record, on the bundled menu
// with the advertising facade kept from a boot scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/localization/Localization.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ManagerAds.h"
#include "shell/CheckChapter.h"
#include "shell/LanguegeManager.h"
#include "shell/SaveDataManager.h"
#include "shell/VersionManager.h"
#include "tests/shell/ShellFixture.h"

using namespace engine;
using game::CheckChapter;
using game::ManagerAds;
using nlohmann::json;
using O = ServiceOutcome;

namespace {

// These tests drive the bundled menu through button clicks and direct component calls, then check
// stored preferences, object visibility, labels and the log. The shared helper boots a scene that
// holds only the advertising facade, then loads the menu, which the facade outlives. Service
// answers are scripted, so each case decides what advertisements and remote configuration return.
// Preferences survive a new start, so table-driven tests that depend on them wipe them before each
// case. Results arrive over later frames, so tests step the engine between an action and its
// checks.
class MenuFeaturesTest : public shell_test::ShellFixture {
protected:
    // A boot scene of the facade alone, then the menu. `script` runs before the boot, `edit`
    // between the menu's load and its start.
    void OpenMenu(bool canShowAds = true, const std::function<void()>& edit = {},
                  const std::function<void()>& script = {}) {
        // Starting comes before the script callback, because a new start would replace answers
        // queued earlier. The callback in turn precedes the first scene load, so that requests
        // made during start-up already get the scripted answers.
        Start({"Ads"});
        if (script) script();
        content->AddFile("scenes/Ads.json",
                         {{"objects", {{{"name", "Ads"}, {"components", {{{"type", "ManagerAds"}, {"canShowAds", canShowAds}}}}}}}});
        // A fatal assertion here ends only this helper, not the test that called it, so a failed
        // load shows up as further failures in the caller.
        ASSERT_TRUE(Load("Ads"));
        Step(2);
        ASSERT_TRUE(Load("MainScene"));
        // The components exist but have not started yet, so a changed field such as totalAds is
        // what their start reads.
        if (edit) edit();
        Step(2);
    }
    void Click(const std::string& path) { FindComponent<Button>(path)->onClick.Raise(); }
    // Reads the object's own flag and ignores its parents, so objects inside the closed settings
    // panel can be checked without opening it.
    bool Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
    CheckChapter& Chapter2() { return *FindComponent<CheckChapter>("Canvas/Menu/Chapter2"); }
    std::string Count2() { return FindComponent<Text>("Canvas/Menu/Chapter2/Lock/Count")->text; }
};

// Each press of the lock should add one to the count stored under Chapter2 once an advertisement
// has paid its reward, and the lock goes when the count reaches the total. With advertisements off
// a press counts at once: three presses give 3/3.
TEST_F(MenuFeaturesTest, ChapterUnlocksByWatchedAdvertisements) {
    enum class Ads { Off, Watched, ClosedEarly, NoneReady };
    struct Case {
        const char* name;
        int total;
        std::optional<int> stored;
        Ads ads;
        int presses;
        // The count expected in the preferences afterwards, including what was stored before: 1
        // stored and one watched gives 2.
        int counted;
        bool lockedAfter;
        const char* label;
    };
    // The two rows with total 0 differ only in the stored value. With nothing stored, the first
    // start writes 0, shows 0/0 and stays locked. With 0 already stored, 0 reaches the total of 0,
    // so the menu opens unlocked and the label keeps the scene's own text.
    const Case cases[] = {
        {"first visit", 3, {}, Ads::Watched, 0, 0, true, "0/3"},
        {"three watched", 3, {}, Ads::Watched, 3, 3, false, "3/3"},
        {"two watched", 3, 1, Ads::Watched, 1, 2, true, "2/3"},
        {"closed early", 3, {}, Ads::ClosedEarly, 2, 0, true, "0/3"},
        {"none ready", 3, {}, Ads::NoneReady, 2, 0, true, "0/3"},
        {"advertisements off", 3, {}, Ads::Off, 3, 3, false, "3/3"},
        {"reached by a chapter start", 5, 10, Ads::Watched, 0, 10, false, "0/3"},  // the label as the scene has it
        {"total 0, first start", 0, {}, Ads::Watched, 0, 0, true, "0/0"},
        {"total 0, second start", 0, 0, Ads::Watched, 0, 0, false, "0/3"},  // the scene's label
        {"total 10", 10, 9, Ads::Watched, 1, 10, false, "10/10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetInt("Chapter2", *c.stored);
        OpenMenu(
            c.ads != Ads::Off, [&] { Chapter2().totalAds = c.total; },
            [&] {
                auto& script = Services().Script();
                // Defaults are used instead of pushed answers because the number of loads and
                // shows varies with the presses. A load without an answer never makes an
                // advertisement ready, so those presses count nothing.
                script.SetDefault("mediation.rewarded.load", c.ads == Ads::NoneReady ? O::NoAnswer() : O::Success());
                // Both outcomes last one second, but a dismissal closes without the reward.
                script.SetDefault("mediation.rewarded.show", c.ads == Ads::ClosedEarly ? O::Dismissed(1) : O::Success(1));
            });
        for (int p = 0; p < c.presses; ++p) {
            Click("Canvas/Menu/Chapter2/Lock");
            Step(70);  // the advertisement runs a second; the next one loads
        }
        // The fallback of -1 tells a missing key from a stored 0, so the first-visit row also
        // proves that the start writes the count.
        EXPECT_EQ(Prefs::GetInt("Chapter2", -1), c.counted);
        EXPECT_EQ(Shown("Canvas/Menu/Chapter2/Lock"), c.lockedAfter);
        EXPECT_EQ(Count2(), c.label);
    }
}

// A reward that arrives after the menu is gone counts nothing and calls into nothing.
TEST_F(MenuFeaturesTest, ARewardAfterTheMenuIsGoneIsDropped) {
    OpenMenu();
    Services().Script().SetDefault("mediation.rewarded.load", O::Success());
    Services().Script().SetDefault("mediation.rewarded.show", O::Success(1));
    // The defaults were set after the boot, so a load is requested here to have an advertisement
    // ready under them before the click.
    Services().Mediation().LoadRewarded();
    Step(2);
    Click("Canvas/Menu/Chapter2/Lock");
    ASSERT_TRUE(Load("MainScene"));  // a revisit before the reward
    // Longer than the one-second advertisement, so its reward falls due while the second menu is
    // active.
    Step(90);
    EXPECT_EQ(Prefs::GetInt("Chapter2"), 0);
    // The path now finds the new menu's label, which would read 1/3 if the late reward had been
    // passed on to it.
    EXPECT_EQ(Count2(), "0/3");
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

// Choosing calls SetLanguege with the index, while checking calls CheckLocalization and ignores
// the argument. Index 0 is English and 1 is French, for locales and ticks alike.
TEST_F(MenuFeaturesTest, LanguageChoice) {
    enum class Do { Choose, Check };
    struct Case {
        const char* name;
        std::optional<int> stored;
        int systemLocale;
        Do action;
        int arg;
        int iconCount;  // icons listed, of the two ticks
        std::string locale;
        std::optional<int> storedAfter;
        std::vector<bool> ticks;
    };
    // A valid stored index decides the tick but does not change the locale: 0 stored with French
    // selected ticks English and leaves French. A stored 9 matches no locale, so the selected one
    // is ticked and its index 1 replaces the 9. Choosing 5 or -1 leaves locale and preference
    // alone but clears both ticks.
    const Case cases[] = {
        {"choose French", {}, 0, Do::Choose, 1, 2, "fr", 1, {false, true}},
        {"choose English", 1, 1, Do::Choose, 0, 2, "en", 0, {true, false}},
        {"choose past the locales", 0, 0, Do::Choose, 5, 2, "en", 0, {false, false}},
        {"choose a negative index", {}, 0, Do::Choose, -1, 2, "en", {}, {false, false}},
        {"first visit takes the system's choice", {}, 1, Do::Check, 0, 2, "fr", 1, {false, true}},
        {"the stored choice is ticked", 0, 1, Do::Check, 0, 2, "fr", 0, {true, false}},
        {"a stored index past the locales", 9, 1, Do::Check, 0, 2, "fr", 1, {false, true}},
        {"more locales than icons", {}, 0, Do::Choose, 1, 1, "fr", 1, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetInt("localizationID", *c.stored);
        OpenMenu();
        // Set after the menu has started, so that the case's locale is the one in force when the
        // list is called.
        ASSERT_TRUE(Localization::SetSelectedLocale(c.systemLocale));
        Find("Canvas/Setting")->SetActive(true);  // the list sits in the settings panel
        auto& list = *FindComponent<game::LanguegeManager>("Canvas/Setting/Language");
        // A count of 1 drops the French icon, so choosing French must still change and store the
        // locale while having no icon to tick.
        list.icons.resize(c.iconCount);
        if (c.action == Do::Choose)
            list.SetLanguege(c.arg);
        else
            list.CheckLocalization();
        Step(3);
        EXPECT_EQ(Localization::SelectedLocale(), c.locale);
        // An absent key becomes an empty optional, since a plain read could not tell it from 0,
        // the index of English.
        EXPECT_EQ(Prefs::HasKey("localizationID") ? std::optional<int>(Prefs::GetInt("localizationID")) : std::nullopt,
                  c.storedAfter);
        EXPECT_EQ((std::vector<bool>{Shown("Canvas/Setting/Language/English/Tick"),
                                     Shown("Canvas/Setting/Language/French/Tick")}),
                  c.ticks);
    }
}

// The update notice depends on the remote version being different, not higher: against 1.0.0, both
// 1.1.0 and 0.9.0 raise it, and so does a successful remote answer without a version. Cached or
// default values and failed fetches do not, even when they carry 2.0.0.
TEST_F(MenuFeaturesTest, VersionCheck) {
    struct Case {
        const char* name;
        json answer;
        bool update;
    };
    const Case cases[] = {
        {"newer", {{"result", "success"}, {"origin", "remote"}, {"values", {{"version", "1.1.0"}}}}, true},
        {"older", {{"result", "success"}, {"origin", "remote"}, {"values", {{"version", "0.9.0"}}}}, true},
        {"same", {{"result", "success"}, {"origin", "remote"}, {"values", {{"version", "1.0.0"}}}}, false},
        {"missing", {{"result", "success"}, {"origin", "remote"}, {"values", json::object()}}, true},
        {"cached", {{"result", "success"}, {"origin", "cached"}, {"values", {{"version", "2.0.0"}}}}, false},
        {"defaults", {{"result", "success"}, {"origin", "default"}, {"values", {{"version", "2.0.0"}}}}, false},
        {"fetch failed", {{"result", "failure"}, {"error", "offline"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued before the scenes load, because the menu fetches while starting up and would
        // otherwise miss this answer.
        OpenMenu(true, [&] { Services().Script().Push("remoteconfig.fetch", O::FromJson(c.answer)); });
        Step(3);
        EXPECT_EQ(Shown("Canvas/Menu/Settings/Circle"), c.update);
        EXPECT_EQ(Shown("Canvas/Setting/Update"), c.update);
        EXPECT_EQ(FindComponent<Text>("Canvas/Menu/Version")->text, "Version 1.0.0");
    }
}

// The label follows the language; a menu that is gone hears no more fetches or locale changes.
TEST_F(MenuFeaturesTest, TheVersionLabelFollowsTheLanguageAndALeftMenuHearsNothing) {
    OpenMenu();
    ASSERT_TRUE(Localization::SetSelectedLocale("fr"));
    Step();
    EXPECT_EQ(FindComponent<Text>("Canvas/Menu/Version")->text, "Version du jeu 1.0.0");
    // Replaces the first menu with a fresh one, whose start adds its own listener; a listener left
    // by the old menu would make the count below 2.
    ASSERT_TRUE(Load("MainScene"));
    Step(3);
    auto& remote = Services().RemoteConfig();
    EXPECT_EQ(remote.fetchCompleted.Count(), 1u) << "only the new menu listens";
    Services().Script().Push("remoteconfig.fetch", O::Success().With({{"origin", "remote"}, {"values", {{"version", "9"}}}}));
    remote.FetchConfigs(json::object(), json::object());
    // The locale changes before the fetch result is stepped through, so the same frames exercise
    // both kinds of notification.
    ASSERT_TRUE(Localization::SetSelectedLocale("en"));
    Step(3);
    EXPECT_TRUE(Shown("Canvas/Menu/Settings/Circle"));
    EXPECT_EQ(FindComponent<Text>("Canvas/Menu/Version")->text, "Version 1.0.0");
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

// GetData returns true when it has read a record. Absent keys take their defaults and unknown keys
// are ignored, so a record with only step 4 gives chapter 0 and an empty list. Text that cannot be
// read as a record returns false and must leave the record in memory untouched.
TEST_F(MenuFeaturesTest, TheSaveRecord) {
    using game::SaveDataManager;
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        bool loaded;
        int chapter, step, respawn;
        // An empty optional stands for a null list pointer, which is distinct from a list with no
        // entries.
        std::optional<std::vector<int>> items;
    };
    const Case cases[] = {
        {"nothing stored", {}, false, 0, 0, 0, std::vector<int>{}},
        {"a record", R"({"chapter":2,"step":5,"indexRespawn":1,"items":[3,7]})", true, 2, 5, 1, std::vector<int>{3, 7}},
        {"a null list", R"({"chapter":3,"step":0,"indexRespawn":0,"items":null})", true, 3, 0, 0, std::nullopt},
        {"missing and unknown keys", R"({"step":4,"colour":"red"})", true, 0, 4, 0, std::vector<int>{}},
        {"not JSON", R"({"chapter":2,)", false, 8, 8, 8, std::vector<int>{8}},
        {"a wrong type", R"({"chapter":"two"})", false, 8, 8, 8, std::vector<int>{8}},
        {"a list of words", R"({"items":["a"]})", false, 8, 8, 8, std::vector<int>{8}},
        {"not an object", R"([1,2])", false, 8, 8, 8, std::vector<int>{8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        log.Clear();
        OpenMenu();
        auto& save = *FindComponent<SaveDataManager>("Manager");
        const bool damaged = c.stored && !c.loaded;
        // The eights are markers that none of the damaged texts contain, so finding them
        // afterwards shows that no field was partly overwritten. The list is built as one element
        // of value 8.
        if (damaged) save.dataGame = std::make_shared<game::DataGame>(game::DataGame{8, 8, 8, std::make_shared<std::vector<int>>(1, 8)});
        // Stored only after the menu has started, so the explicit GetData call below is the one
        // that meets the text.
        if (c.stored) Prefs::SetString("dataGame", *c.stored);
        EXPECT_EQ(save.GetData(), c.loaded);
        ASSERT_TRUE(save.dataGame);
        EXPECT_EQ(save.dataGame->chapter, c.chapter);
        EXPECT_EQ(save.dataGame->step, c.step);
        EXPECT_EQ(save.dataGame->indexRespawn, c.respawn);
        EXPECT_EQ(save.dataGame->items ? std::optional<std::vector<int>>(*save.dataGame->items) : std::nullopt, c.items);
        // Having nothing stored also returns false but is no error, so the message is expected for
        // damaged text alone.
        EXPECT_EQ(log.Contains("is not a save record", LogLevel::Error), damaged) << log.Dump();
        if (c.stored) {
            EXPECT_EQ(Prefs::GetString("dataGame", ""), *c.stored) << "a damaged record is left as it is";
        }
    }
}

TEST_F(MenuFeaturesTest, SavingWritesTheRecordAndKeepsTheCallersList) {
    OpenMenu();
    auto& save = *FindComponent<game::SaveDataManager>("Manager");
    auto items = std::make_shared<std::vector<int>>(std::vector<int>{3, 7});
    save.SaveData(2, 5, 1, items);
    // The comparison is on the exact text, so key order and the absence of spaces are part of what
    // is checked.
    EXPECT_EQ(Prefs::GetString("dataGame", ""), R"({"chapter":2,"step":5,"indexRespawn":1,"items":[3,7]})");
    // The record shares the caller's list, so the new entry appears in it at once, while the
    // stored text keeps two entries because nothing has been saved since.
    items->push_back(9);
    EXPECT_EQ(save.dataGame->items->size(), 3u) << "the record holds the caller's list";
    EXPECT_EQ(Prefs::GetString("dataGame", ""), R"({"chapter":2,"step":5,"indexRespawn":1,"items":[3,7]})");
    save.SaveData(1, 0, 0, nullptr);
    EXPECT_EQ(Prefs::GetString("dataGame", ""), R"({"chapter":1,"step":0,"indexRespawn":0,"items":null})");
    // A default record holds an empty list and is written as [], unlike the null list above.
    EXPECT_EQ(game::SaveDataManager::ToJson(game::DataGame{}), R"({"chapter":0,"step":0,"indexRespawn":0,"items":[]})");
}

}  // namespace
