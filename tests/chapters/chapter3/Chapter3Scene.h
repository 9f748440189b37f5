#pragma once
// The bundled scene "Chapter3" on the bundled content, booted straight into the chapter (no menu),
// with handles on the script, its registry, hints and respawns, and the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chapters/chapter3/Chapter3.h"
#include "chapters/chapter3/ObjectChapter3.h"
#include "chapters/chapter3/PopUpChapter3.h"
#include "chapters/chapter3/ReviveChapter3.h"
#include "core/Constant.h"
#include "core/PointManager.h"
#include "core/player/PlayerController.h"
#include "core/player/Player.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/render/Outline.h"
#include "platform/services/PhoneServices.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "tests/e2e/MainRoadRig.h"

namespace chapter3_test {

class Chapter3Scene : public testing_support::EngineFixture {
public:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        main_road::RegisterTypes();
        EngineFixture::SetUp();
        const std::filesystem::path bundled = GAME_CONTENT_DIR;
        settings = main_road::Settings(bundled);
        Restart();
        main_road::AddFolder(*content, bundled);
        engine::PhoneServices::Current().LoadSettings(main_road::ReadJson(bundled / "settings/services.json"));
        engine::Prefs::Open(prefsDir.Path());
        // Rated already: the rate screen would stop time at each request.
        engine::Prefs::SetInt(game::Constant::IsRate, 1);
        // As the menu's chapter 3 button leaves it.
        engine::Prefs::SetInt(game::Constant::currentChapter, 3);
        ASSERT_TRUE(Engine().Scenes().LoadNow("Chapter3")) << log.Dump();
        Frames();
        chapter = FindComponent<game::Chapter3>("Chapter");
        ASSERT_NE(chapter, nullptr);
        objects = chapter->objectChapter.Get();
        hints = FindComponent<game::PopUpChapter3>("Chapter");
        revive = FindComponent<game::ReviveChapter3>("Chapter");
        player = game::Player::ins.Get();
        // The offers' own cycle would stop time every 30 s; the tests read the offer fields.
        hints->StopDisplayPopUp();
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
        engine::Prefs::Close();
    }

    void Frames(int n = 1) { Step(n, kFrame); }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Sets the step and runs the frame in which its by-name call lands.
    void GoTo(int step) {
        chapter->SetStep(step);
        Frames(2);
    }
    // What the death screen's revive button does once its advertisement has been watched.
    void Revive() {
        revive->RespawmManager();
        Find("Rig/Canvas/Dead")->SetActive(false);
        engine::Time::SetTimeScale(1);
    }
    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    bool Lit(int highlight) { return engine::At(objects->highlightEffects, highlight)->Enabled(); }
    std::string Offer() const {
        const game::PopUpChapter& p = *chapter->popUpChapter;
        return std::to_string(p.indexSprite) + "/" + p.title + "/" + p.callbacktxt + "/" + p.callback;
    }
    engine::Vector3 BodyAt() { return player->playerController->GetTransform().Position(); }
    engine::Vector3 At(const std::string& path) { return Find(path)->GetTransform().Position(); }

    testing_support::TempDir prefsDir;
    game::Chapter3* chapter = nullptr;
    game::ObjectChapter3* objects = nullptr;
    game::PopUpChapter3* hints = nullptr;
    game::ReviveChapter3* revive = nullptr;
    game::Player* player = nullptr;
};

}  // namespace chapter3_test
