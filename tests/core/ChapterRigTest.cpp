// The chapter rig as it ships: a scene of the rig and a bare chapter loads on the bundled content
// alone, its parts find each other, and its screens answer the touches their buttons are wired to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/controls/InputControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Content.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "support/AudioRig.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestData.h"
#include "tests/e2e/MainRoadRig.h"
#include "ui/UIManager.h"

namespace {

using nlohmann::json;

// Starts the engine on the bundled content with preferences in a temporary folder, then loads one
// test scene that holds the rig and a chapter. Tests reach the widgets by their path in the scene
// and work them through scripted touches.
class ChapterRigTest : public testing_support::EngineFixture {
protected:
    // Types are registered before anything loads, and the settings are edited before Restart so
    // that the engine starts with them. The content folder and the preferences must be in place
    // before LoadScene, since the scene draws on them. The two frames at the end let the parts
    // start and settle.
    void SetUp() override {
        engine::RegisterPlatformTypes();
        game::RegisterGameTypes();
        EngineFixture::SetUp();
        settings = engine::Content(GAME_CONTENT_DIR).Settings();
        settings.scenes = {"Test"};
        Restart();
        main_road::AddFolder(*content, GAME_CONTENT_DIR);
        engine::Prefs::Open(prefsDir.Path());
        ASSERT_TRUE(LoadScene(testing_support::TestJson("rigcheck/scenes/RigAndChapter.json"))) << log.Dump();
        Step(2, 0.02f);
    }

    // The time scale is global and the pause screen sets it to 0, so a test that ends while paused
    // would otherwise stop time for the next one. Preferences close after the scene has been torn
    // down.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
        engine::Prefs::Close();
    }

    // Looks at the whole chain of parents, so an active label under a closed screen counts as not
    // shown. A path without an object gives false too.
    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // The widget must be visible before its centre is looked up and touched. The two frames carry
    // the press and the lift.
    void Tap(const std::string& widget) {
        ASSERT_TRUE(Shown(widget)) << widget;
        engine::Input::Script().Tap(0, FindComponent<engine::RectTransform>(widget)->ScreenCenter());
        Step(2, 0.02f);
    }

    // As a member, the folder is destroyed after TearDown, once the preferences are closed.
    testing_support::TempDir prefsDir;
};

TEST_F(ChapterRigTest, LoadsOnTheBundledContentWithItsPartsWiredToEachOther) {
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Error)) << log.Dump();
    game::Player& player = *game::Player::ins;
    ASSERT_TRUE(player.playerController);
    ASSERT_TRUE(player.droneController);
    // The links the rig makes between its copies.
    EXPECT_EQ(player.playerController->inputControl.Get(), FindComponent<game::InputControl>("Rig/Canvas/Controls"));
    // The link is checked from both ends: controller to controls above, controls to player here.
    EXPECT_EQ(FindComponent<game::InputControl>("Rig/Canvas/Controls")->player.Get(), &player);
    EXPECT_EQ(game::GameManager::ins->chapterManager.Get(), FindComponent<game::ChapterManager>("Chapter"));
    EXPECT_TRUE(game::UIManager::ins->audioManager) << "the interface found the rig's audio manager";
}

// Each tap is heard once: the click paused with the game goes on when it resumes, and is no new
// click in the story.
TEST_F(ChapterRigTest, ScreenButtonsOpenAndCloseTheirScreens) {
    struct Case {
        const char* tap;
        const char* screen;
        bool shown;
        float timeScale;
    };
    // The rows share one scene and depend on their order: Resume can be tapped only after the row
    // before it has opened the pause screen. The second round proves that the pair works again,
    // and that Resume answers a touch while time stands still.
    const Case cases[] = {
        {"Rig/Canvas/PauseIcon", "Rig/Canvas/Pause", true, 0},
        {"Rig/Canvas/Pause/Resume", "Rig/Canvas/Pause", false, 1},
        {"Rig/Canvas/PauseIcon", "Rig/Canvas/Pause", true, 0},
        {"Rig/Canvas/Pause/Resume", "Rig/Canvas/Pause", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        // Starts from earlier rows stay in the count, so the difference is compared, not the
        // total.
        const int before = testing_support::SoundStarts("click");
        Tap(c.tap);
        EXPECT_EQ(Shown(c.screen), c.shown);
        EXPECT_EQ(engine::Time::TimeScale(), c.timeScale);
        EXPECT_EQ(testing_support::SoundStarts("click") - before, 1);
    }
}

// Each screen, once open, says what it is and what its buttons do, in the selected language, and
// follows a change of language while it is open.
TEST_F(ChapterRigTest, EveryScreenHoldsItsWordsInEachLanguage) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<std::pair<std::string, std::string>> words;  // text under Rig/Canvas, its entry
    };
    // Builds an opener to be run later. The inner lambda copies paths, because the parameter is
    // gone by the time the opener is called.
    auto show = [this](std::vector<std::string> paths) {
        return [this, paths] {
            for (const std::string& p : paths) Find("Rig/Canvas/" + p)->SetActive(true);
        };
    };
    // Screens stay open from row to row, and one row needs that: the final panel sits under
    // Complete, which the chapter complete row opened before it. The rating row also switches on
    // its Continue button, whose label could not count as shown otherwise.
    const Case cases[] = {
        {"death", show({"Dead"}), {{"Dead/Title", "dead_title"}, {"Dead/Revive/Label", "dead_revive"}}},
        {"pause",
         [] { game::UIManager::ins->OnPause(true); },
         {{"Pause/Title", "pause_title"}, {"Pause/Resume/Label", "pause_resume"}, {"Pause/Home/Label", "pause_home"}}},
        {"chapter complete", [] { game::UIManager::ins->OnComplete(); }, {{"Complete/Title", "complete_title"}}},
        {"final panel",
         show({"Complete/Final"}),
         {{"Complete/Final/Title", "final_title"},
          {"Complete/Final/Story", "final_story"},
          {"Complete/Final/Home/Label", "final_home"}}},
        {"rating",
         show({"Rate", "Rate/Panel/Continue"}),
         {{"Rate/Panel/Title", "rate_title"},
          {"Rate/Panel/Continue/Label", "rate_continue"},
          {"Rate/Panel/Later/Label", "rate_later"}}},
        {"drone overlay",
         [] { game::UIManager::ins->OnTutorialDroneControl(true); },
         {{"TutorialDrone/Title", "drone_title"},
          {"TutorialDrone/Help", "drone_help"},
          {"TutorialDrone/Close/Label", "drone_close"}}},
        {"hint pop-up", show({"PopUp/Panel"}), {{"PopUp/Panel/Continue/Label", "hint_decline"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before ended in French, so English is selected again before the screen opens.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale("en"));
        EXPECT_FALSE(Shown("Rig/Canvas/" + c.words.front().first)) << "closed, the screen shows nothing";
        c.open();
        Step(1, 0.02f);
        std::vector<std::string> english;
        // English must come first, since it fills the list that French is compared with. For the
        // pause screen the list grows from 0 to 3 in the English pass; in the French pass it is
        // full, so each text is compared with its English one.
        for (const char* locale : {"en", "fr"}) {
            SCOPED_TRACE(locale);
            ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale));
            Step(1, 0.02f);
            for (size_t i = 0; i < c.words.size(); ++i) {
                const auto& [path, key] = c.words[i];
                SCOPED_TRACE(path);
                ASSERT_TRUE(Shown("Rig/Canvas/" + path));
                const std::string shown = FindComponent<engine::Text>("Rig/Canvas/" + path)->text;
                EXPECT_EQ(shown, engine::Localization::GetString(engine::TableReference("Screens"), key));
                // The comparison above takes both sides from the same table, so a missing entry
                // could agree with itself; this line catches the placeholder text.
                EXPECT_EQ(shown.find("No translation"), std::string::npos);
                if (english.size() < c.words.size())
                    english.push_back(shown);
                else
                    EXPECT_NE(shown, english[i]) << "the words followed the language";
            }
        }
    }
    // The selected language is global state, so it goes back to English for whatever runs next.
    ASSERT_TRUE(engine::Localization::SetSelectedLocale("en"));
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

}  // namespace
