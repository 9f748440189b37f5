#pragma once
// The player scene built on the shipped chapter rig: the bundled content's rig, with the suites'
// own world around it (floor, ledge, moving platform, teleport pad and an item at the rig's eye
// height), two items in the hands and the drone parked where the suites expect it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/types/CoreTypes.h"
#include "core/player/PlayerController.h"
#include "core/player/PlayerScene.h"
#include "platform/Content.h"
#include "platform/PlatformTypes.h"
#include "support/TestData.h"
#include "tests/e2e/MainRoadRig.h"

namespace player_test {

// Where the rig's parts are in a scene that copies it as "Rig".
inline const std::string kRig = "Rig";
inline const std::string kCanvas = kRig + "/Canvas";
inline const std::string kControls = kCanvas + "/Controls";
inline const std::string kWalkPanel = kControls + "/PlayerPanel";
inline const std::string kHands = kRig + "/Player/Hands";

// The rig copy's override entry for `key` ("Path#Type", or "Path#" for the object itself).
inline nlohmann::json& RigOverride(nlohmann::json& scene, const std::string& key) {
    return Named(scene, kRig)["overrides"][key];
}

// The world height of the walking body's eye at the start: the body's controller lifts its camera
// to its `height` above the body's position in the rig.
inline float RigEyeHeight() {
    const nlohmann::json body = main_road::ReadJson(std::string(GAME_CONTENT_DIR) + "/templates/RigBody.json");
    float height = game::PlayerController{}.height;
    for (const auto& c : body["components"])
        if (c["type"] == "PlayerController" && c.contains("height")) height = c["height"].get<float>();
    return body["position"][1].get<float>() + height;
}

inline nlohmann::json RigSceneJson() {
    nlohmann::json scene = testing_support::TestJson("rigcheck/scenes/PlayerOnRig.json");
    Named(scene, "Crate")["position"][1] = RigEyeHeight();
    return scene;
}

class RigPlayerScene : public PlayerScene {
protected:
    void SetUp() override {
        engine::RegisterPlatformTypes();
        game::RegisterGameTypes();
        PlayerScene::SetUp();
        settings = engine::Content(GAME_CONTENT_DIR).Settings();
        settings.scenes = {"Test"};
        RestartOnRig();
    }

    // A new engine with the current settings, on the bundled content and then the suite's own.
    void RestartOnRig() {
        Restart();
        main_road::AddFolder(*content, GAME_CONTENT_DIR);
        AddSuiteContent();
    }
    virtual void AddSuiteContent() {}

    // The bundled clip catalogue and sound cues with these clips (0.3 s each) besides, `cues`
    // also as cues of their own name.
    void AddSounds(const std::vector<std::string>& clips, const std::vector<std::string>& cues = {}) {
        const std::string dir = GAME_CONTENT_DIR;
        nlohmann::json catalogue = main_road::ReadJson(dir + "/audio/catalogue.json");
        nlohmann::json sounds = main_road::ReadJson(dir + "/assets/Sounds.json");
        // The bundled content may list some of them already: a name is added once.
        auto listed = [](const nlohmann::json& list, const std::string& n) {
            for (const auto& e : list)
                if (e.value("name", "") == n) return true;
            return false;
        };
        auto addClip = [&](const std::string& n) {
            if (!listed(catalogue["clips"], n)) catalogue["clips"].push_back({{"name", n}, {"length", 0.3}});
        };
        for (const std::string& n : clips) addClip(n);
        for (const std::string& n : cues) {
            addClip(n);
            nlohmann::json& items = sounds["items"][0]["soundItems"];
            if (!listed(items, n)) items.push_back({{"name", n}, {"clips", {n}}});
        }
        content->AddFile("audio/catalogue.json", catalogue);
        content->AddFile("assets/Sounds.json", sounds);
    }

    nlohmann::json BaseScene() const override { return RigSceneJson(); }
};

}  // namespace player_test
