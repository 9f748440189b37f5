#pragma once
// The end-to-end roads' fixture: boots a scene of the main-road data and drives it only through the
// screen, with the play actions the runner performs (taps on widgets found by path, the stick, the
// look panel, walks and aims), and frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Play.h"
#include "app/PlayDriver.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Content.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/localization/Localization.h"
#include "platform/math/Mathf.h"
#include "platform/services/PhoneServices.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "tests/e2e/MainRoadRig.h"
#include "tests/e2e/PlayToEnd.h"

namespace main_road {

inline const std::filesystem::path kData = std::filesystem::path(GAME_TEST_DATA) / "mainroad";

inline constexpr float kFrame = 0.02f;  // one physics step a frame
// The look camera's sensitivity (0.5) times the look panel's gain on the pointer delta (2).
inline constexpr float kDegreesPerPixel = 1.0f;
// Generous caps for the waits: each stage takes well under a second or two of play.
inline constexpr int kWait = 300;

class RoadFixture : public testing_support::EngineFixture {
protected:
    RoadFixture(std::string stick, std::string look) : stick_(std::move(stick)), look_(std::move(look)) {}

    // Boots `scene`; `prepare` may patch the content (scenes, catalogue, ad outcomes) before it loads.
    void Boot(const std::string& scene, const std::function<void(engine::Content&)>& prepare = {}) {
        EngineFixture::SetUp();
        settings = Settings(kData);
        Restart();
        AddChapterContent(*content, kData);
        // The services were made before this content existed: give them its settings (the
        // native bridge's classes among them).
        engine::PhoneServices::Current().LoadSettings(ReadJson(kData / "settings/services.json"));
        if (prepare) prepare(*content);
        engine::Prefs::Open(prefsDir.Path());
        // The saved language, as the boot scene would apply it.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale("vi"));
        ASSERT_TRUE(Engine().Scenes().LoadNow(scene)) << log.Dump();
        Frames();
    }

    void TearDown() override {
        driver_.reset();
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
        engine::Prefs::Close();
    }

    // --- input: every touch goes through the play driver, as the runner's plays do ---

    void Frames(int n = 1) { Step(n, kFrame); }
    // Steps until `done` holds; false after `limit` frames.
    bool FramesUntil(const std::function<bool()>& done, int limit = kWait) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames();
        }
        return done();
    }

    // Performs play actions, as a play file writes them, frame by frame until they have ended.
    // The next action starts in the frame the previous one ended, as in the runner.
    // `eachFrame` runs after every frame of them, for checks while a finger is down.
    testing::AssertionResult Act(const nlohmann::json& actions, const std::function<void()>& eachFrame = {}) {
        if (!driver_) driver_ = std::make_unique<app::PlayDriver>(app::Play{"e2e", {}, {}, {}}, kFrame);
        return e2e::PlayToEnd(*driver_, actions, kActFrames, [&] {
            Frames();
            if (eachFrame) eachFrame();
        });
    }
    testing::AssertionResult Act(const std::string& actions) { return Act(nlohmann::json::parse(actions)); }

    // A press and a lift on a button, a frame each.
    void Tap(const std::string& button) {
        ASSERT_TRUE(Shown(button)) << button;
        ASSERT_TRUE(Act({{"tap", button}}));
    }
    // A finger on the stick, slid out to full deflection in `direction`, and kept there.
    void HoldStick(engine::Vector2 direction) {
        ASSERT_TRUE(Act({{"joystick", stick_}, {"direction", {direction.x, direction.y}}, {"hold", true}}));
    }
    void ReleaseStick() { ASSERT_TRUE(Act({{"release", stick_}})); }
    // One drag across the look panel by `pixels`, then the finger rests and lifts.
    void LookDrag(engine::Vector2 pixels) {
        ASSERT_TRUE(Act({{"look", look_}, {"delta", {pixels.x, pixels.y}}, {"seconds", kFrame}}));
    }

    // Turns the look camera at `eye` (under the turned object `turned`) straight at `target`.
    void AimAt(const std::string& eye, const std::string& turned, engine::Vector3 target) {
        const engine::Vector3 to = target - Find(eye)->GetTransform().Position();
        const float yaw = std::atan2(to.x, to.z) * engine::Mathf::kRad2Deg;
        LookDrag({engine::Mathf::DeltaAngle(Find(turned)->GetTransform().EulerAngles().y, yaw) / kDegreesPerPixel, 0});
        const engine::Vector3 forward = Find(eye)->GetTransform().Forward();
        const float pitchNow = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * engine::Mathf::kRad2Deg;
        const float pitchTo = std::atan2(to.y, std::hypot(to.x, to.z)) * engine::Mathf::kRad2Deg;
        LookDrag({0, (pitchTo - pitchNow) / kDegreesPerPixel});
    }

    // --- what the scene shows ---

    game::Player& ThePlayer() { return *game::Player::ins; }
    game::PlayerController& Walker() { return *ThePlayer().playerController; }
    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Starts of `clip` on any source, one-shots included.
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& e : engine::AudioSystem::Current().Trace().Entries())
            if ((e.event == engine::AudioEvent::Play || e.event == engine::AudioEvent::PlayOneShot) && e.clip == clip)
                ++n;
        return n;
    }

    testing_support::TempDir prefsDir;

private:
    // Generous: the longest action is a walk of a few seconds.
    static constexpr int kActFrames = 3000;

    std::string stick_;
    std::string look_;
    std::unique_ptr<app::PlayDriver> driver_;
};

}  // namespace main_road
