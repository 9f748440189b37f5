// The chapter rig as it ships: a scene of the rig and a bare chapter loads on the bundled content
// alone, its parts find each other, and its screens answer the touches their buttons are wired to.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/controls/InputControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Content.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "tests/e2e/MainRoadRig.h"
#include "ui/UIManager.h"

namespace {

using nlohmann::json;

// Each test starts from the bundled settings and content, reduced to one scene: the rig template,
// a bare chapter, its start point and a floor. SetUp does the loading, so a test body begins with
// a running scene.
class ChapterRigTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::RegisterPlatformTypes();
        game::RegisterGameTypes();
        EngineFixture::SetUp();
        // The bundled scene list gives way to the one scene loaded here, and Restart follows so
        // that the engine runs with the changed settings.
        settings = engine::Content(GAME_CONTENT_DIR).Settings();
        settings.scenes = {"Test"};
        Restart();
        main_road::AddFolder(*content, GAME_CONTENT_DIR);
        // Saved values go to a temporary folder, so a run neither reads nor changes those kept
        // elsewhere.
        engine::Prefs::Open(prefsDir.Path());
        // The floor box is 1 high and centred at y = -0.5, which puts its top at 0, with the start
        // point 0.05 above it.
        ASSERT_TRUE(LoadScene(json::parse(R"({"objects": [
            {"name": "Rig", "template": "ChapterRig",
             "overrides": {"Game#GameManager": {"chapterManager": "Chapter#ChapterManager"}}},
            {"name": "Chapter", "components": [{"type": "ChapterManager", "pointManager": "Points#PointManager"}]},
            {"name": "Points", "components": [{"type": "PointManager", "playerStartPoint": "Points/Start"}],
             "children": [{"name": "Start", "position": [0, 0.05, 0]}]},
            {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]}
        ]})"))) << log.Dump();
        Step(2, 0.02f);
    }

    void TearDown() override {
        // The time scale is global and a pause sets it to 0, so without this a test that ends
        // while paused would hand stopped time to the next one.
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
        engine::Prefs::Close();
    }

    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    void Tap(const std::string& widget) {
        // The touch goes to a point on the screen, not to the widget itself, which is why the
        // widget must be visible first. The two frames carry the press and the lift.
        ASSERT_TRUE(Shown(widget)) << widget;
        engine::Input::Script().Tap(0, FindComponent<engine::RectTransform>(widget)->ScreenCenter());
        Step(2, 0.02f);
    }

    testing_support::TempDir prefsDir;
};

TEST_F(ChapterRigTest, LoadsOnTheBundledContentWithItsPartsWiredToEachOther) {
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Error)) << log.Dump();
    game::Player& player = *game::Player::ins;
    ASSERT_TRUE(player.playerController);
    ASSERT_TRUE(player.droneController);
    // The links the rig makes between its copies.
    EXPECT_EQ(player.playerController->inputControl.Get(), FindComponent<game::InputControl>("Rig/Canvas/Controls"));
    EXPECT_EQ(FindComponent<game::InputControl>("Rig/Canvas/Controls")->player.Get(), &player);
    EXPECT_EQ(game::GameManager::ins->chapterManager.Get(), FindComponent<game::ChapterManager>("Chapter"));
    EXPECT_TRUE(game::UIManager::ins->audioManager) << "the interface found the rig's audio manager";
}

TEST_F(ChapterRigTest, ScreenButtonsOpenAndCloseTheirScreens) {
    struct Case {
        const char* tap;
        const char* screen;
        bool shown;
        float timeScale;
    };
    // The order counts: Resume can be tapped only while the pause screen opened by the first case
    // is showing. That tap also has to work at time scale 0.
    const Case cases[] = {
        {"Rig/Canvas/PauseIcon", "Rig/Canvas/Pause", true, 0},
        {"Rig/Canvas/Pause/Resume", "Rig/Canvas/Pause", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        Tap(c.tap);
        EXPECT_EQ(Shown(c.screen), c.shown);
        EXPECT_EQ(engine::Time::TimeScale(), c.timeScale);
    }
}

}  // namespace
