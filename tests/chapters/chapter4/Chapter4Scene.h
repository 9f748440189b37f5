#pragma once
// The bundled scene "Chapter4" on the bundled content, stepped frame by frame. The tests stand in
// for the scene's events by calling what those events call (SetStep, the handlers), and read the
// script, the characters and the world between frames.
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "chapters/chapter4/Chapter4.h"
#include "chapters/chapter4/ObjectChapter4.h"
#include "chapters/chapter4/PopUpChapter4.h"
#include "chapters/chapter4/ReviveChapter4.h"
#include "core/Constant.h"
#include "core/CoreTypes.h"
#include "core/PointManager.h"
#include "core/controls/CameraControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"
#include "audio/AudioManager.h"
#include "support/TempDir.h"
#include "tests/e2e/MainRoadRig.h"

namespace chapter4_test {

inline constexpr float kFrame = 0.02f;

class Chapter4Scene : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        game::RegisterGameTypes();
        EngineFixture::SetUp();
        settings = engine::Content(GAME_CONTENT_DIR).Settings();
        Restart();
        main_road::AddFolder(*content, GAME_CONTENT_DIR);
        engine::Prefs::Open(prefsDir.Path());
        // As the menu's chapter button leaves it: the complete screen then knows it is the last.
        engine::Prefs::SetInt(game::Constant::currentChapter, 4);
        engine::Prefs::SetInt(game::Constant::isSound, 1);
        engine::Prefs::SetInt(game::Constant::isMusic, 1);
        ASSERT_TRUE(Engine().Scenes().LoadNow("Chapter4")) << log.Dump();
        Frames(1);
        // The hint offers stop time every 30 s; the tests that want one call it themselves.
        Chapter().popUpChapter->CanDisplayPopUp(false);
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
        engine::Prefs::Close();
    }

    void Frames(int n) { Step(n, kFrame); }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Steps until `done` holds, at most `limit` seconds; false when it never did.
    bool Until(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // Until the chapter has run step `n` (the step is written a frame before it runs).
    bool ReachStep(int n, float limit) {
        if (!Until([&] { return Chapter().step == n; }, limit)) return false;
        Frames(2);
        return true;
    }

    game::Chapter4& Chapter() { return *FindComponent<game::Chapter4>("Chapter"); }
    game::ObjectChapter4& Objects() { return *FindComponent<game::ObjectChapter4>("Chapter"); }
    game::ReviveChapter4& Revive() { return *FindComponent<game::ReviveChapter4>("Chapter"); }
    game::Player& ThePlayer() { return *game::Player::ins; }
    game::PlayerController& Walker() { return *ThePlayer().playerController; }
    engine::Transform& Body() { return Walker().GetTransform(); }
    engine::Transform& Camera() { return Walker().cameracontrol->GetTransform(); }
    engine::Transform& At(const std::string& path) {
        engine::Object* o = Find(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return o->GetTransform();
    }
    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    bool ControlsShown() { return Shown("Rig/Canvas/Controls/Stick"); }
    // Runs the step as a scene event would, and lets its zero-delay call happen.
    void SetStep(int step) {
        Chapter().SetStep(step);
        Frames(2);
    }
    // What the death screen's paid revive runs: the player back to life, then the handler.
    void PaidRevive(int respawnIndex) {
        Chapter().pointManager->SetReSpawnPoint(respawnIndex);
        Revive().RespawmManager();
        game::UIManager::ins->deadUI->SetActive(false);
        engine::Time::SetTimeScale(1);
        game::UIManager::ins->audioManager->Resume();
        Frames(2);
    }
    // Starts of `clip` on any source, one-shots included (a voice line's clip is its key).
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& e : engine::AudioSystem::Current().Trace().Entries())
            if ((e.event == engine::AudioEvent::Play || e.event == engine::AudioEvent::PlayOneShot) && e.clip == clip)
                ++n;
        return n;
    }
    float Pitch() {
        float x = Camera().LocalEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }

    testing_support::TempDir prefsDir;
};

}  // namespace chapter4_test
