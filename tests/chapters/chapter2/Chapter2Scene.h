#pragma once
// The bundled scene "Chapter2" on the bundled content, started as the menu would start it, with
// short ways to read what the chapter shows: the banners, the offer, the player's body and camera.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "chapters/chapter2/Chapter2.h"
#include "chapters/chapter2/ObjectChapter2.h"
#include "chapters/chapter2/PopUpChapter2.h"
#include "chapters/chapter2/ReviveChapter2.h"
#include "core/CoreTypes.h"
#include "core/PointManager.h"
#include "core/controls/CameraControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/Conversation.h"
#include "ui/Objective.h"
#include "ui/UIManager.h"

namespace chapter2_test {

inline constexpr float kFrame = 0.02f;

class Chapter2Scene : public testing_support::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        game::RegisterGameTypes();
        engine::Prefs::Open(prefsDir.Path());
        // As the menu's chapter button leaves it.
        engine::Prefs::SetInt("currentChapter", 2);
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
        engine::Prefs::Close();
    }

    // A fresh engine on the bundled content with the chapter loaded and its first frame run.
    void StartChapter() {
        log.Clear();
        engine::Time::SetTimeScale(1);
        settings = engine::Content(GAME_CONTENT_DIR).Settings();
        Restart();
        content = std::make_shared<engine::Content>(GAME_CONTENT_DIR, settings);
        Engine().SetContent(content);
        ASSERT_TRUE(Engine().Scenes().LoadNow("Chapter2")) << log.Dump();
        Run(kFrame);
        chapter = FindComponent<game::Chapter2>("Chapter");
        ASSERT_NE(chapter, nullptr);
        objects = chapter->objectChapter.Get();
        player = game::Player::ins.Get();
        ASSERT_FALSE(log.HasErrors()) << log.Dump();
    }

    void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    // Runs "Step" + n as a scene event would, and lets its zero-delay call happen.
    void RunStep(int n) {
        chapter->SetStep(n);
        Run(kFrame);
    }
    // The start-up's 9 seconds, to step 1.
    void ToStepOne() {
        for (int i = 0; i < 1000 && chapter->step < 1; ++i) Step(1, kFrame);
    }

    // A pop-up that stopped time (the rate pop-up) closed as the player would.
    void CloseRate() { game::UIManager::ins->OnRate(false); }

    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Line() {
        game::Conversation& c = *game::UIManager::ins->conversation;
        return c.isDisplay ? c.key : std::string();
    }
    std::string Objective() {
        game::Objective& o = *game::UIManager::ins->objective;
        return o.isDisplay ? o.key : std::string();
    }
    std::string Offer() {
        game::PopUpChapter& p = *chapter->popUpChapter;
        return std::to_string(p.indexSprite) + "/" + p.title + "/" + p.callbacktxt + "/" + p.callback;
    }
    bool ControlsShown() { return Shown("Rig/Canvas/Controls"); }
    engine::Transform& Body() { return player->playerController->GetTransform(); }
    engine::Transform& Camera() { return player->playerController->cameracontrol->GetTransform(); }
    const std::string& StateOf(const std::string& path) {
        return Find(path)->GetComponent<engine::Animator>()->CurrentStateName();
    }
    // Yaw of a transform's forward, in degrees within -180..180.
    static float Yaw(const engine::Transform& t) {
        const engine::Vector3 f = t.Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }

    testing_support::TempDir prefsDir;
    game::Chapter2* chapter = nullptr;
    game::ObjectChapter2* objects = nullptr;
    game::Player* player = nullptr;
};

}  // namespace chapter2_test
