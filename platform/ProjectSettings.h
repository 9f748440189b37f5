#pragma once
// Project-wide settings from content/settings/project.json.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LayerMask.h"

namespace engine {

struct ProjectSettings {
    std::string applicationId = "com.example.game";
    std::string productName = "Game";
    std::string version = "0.0.0";
    std::string platform = "Android";
    std::array<std::string, 32> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    std::vector<std::string> tags{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                  "GameController"};
    std::map<std::string, int, std::less<>> executionOrder;
    std::vector<std::string> scenes;  // the build list; the first one boots
    int screenWidth = 1920;
    int screenHeight = 1080;
    float fixedTimestep = 0.02f;
    int maxPhysicsStepsPerFrame = 8;
    int sceneLoadFrames = 3;  // frames a background load takes before it may activate

    // -1 when no layer has that name.
    int LayerIndex(std::string_view name) const;
    LayerMask Mask(std::initializer_list<std::string_view> names) const;
    bool HasTag(std::string_view tag) const;
    int SceneIndex(std::string_view name) const;
};

}  // namespace engine
