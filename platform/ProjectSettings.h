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
    // Only the names the engine and the game use; the content's settings name the rest. Layer 0
    // is every object's own until it names another; tags are names, so their order means nothing.
    std::array<std::string, 32> layers{"Default"};
    std::vector<std::string> tags{"Untagged", "MainCamera", "Player"};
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
