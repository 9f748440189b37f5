#pragma once
// An engine on the bundled content (boot and menu scenes, string tables, services settings) with
// its own preferences folder, which a second start can keep.
#include <memory>
#include <string>
#include <vector>

#include "app/types/CoreTypes.h"
#include "platform/Application.h"
#include "platform/Content.h"
#include "platform/PlatformTypes.h"
#include "platform/Prefs.h"
#include "platform/services/PhoneServices.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace shell_test {

class ShellFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::RegisterPlatformTypes();
        game::RegisterGameTypes();
        EngineFixture::SetUp();
        engine::Prefs::Open(data.Path());
        Start();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Prefs::Close();
        engine::Application::Reset();
    }

    // A fresh engine on the bundled content; `extraScenes` join the build (their files come
    // from AddScene).
    void Start(std::vector<std::string> extraScenes = {}) {
        settings = engine::Content(GAME_CONTENT_DIR).Settings();
        for (auto& s : extraScenes) settings.scenes.push_back(s);
        Restart();
        content = std::make_shared<engine::Content>(GAME_CONTENT_DIR, settings);
        Engine().SetContent(content);
    }

    // The game started again on the same preferences folder, as after a quit.
    void SecondStart() {
        engine::Prefs::Close();
        Start();
        engine::Prefs::Open(data.Path());
    }

    void AddEmptyScene(const std::string& name) {
        content->AddFile("scenes/" + name + ".json", {{"objects", nlohmann::json::array()}});
    }

    bool Load(const std::string& scene) { return Engine().Scenes().LoadNow(scene); }
    const std::string& ActiveScene() { return Engine().ActiveScene().Name(); }
    engine::PhoneServices& Services() { return engine::PhoneServices::Current(); }

    // Steps until `done` holds or `seconds` of real time have gone; false on the time-out.
    template <class F>
    bool StepUntil(F done, float seconds, float dt = kDt) {
        for (float t = 0; t < seconds; t += dt) {
            if (done()) return true;
            Step(1, dt);
        }
        return done();
    }

    testing_support::TempDir data;
};

}  // namespace shell_test
