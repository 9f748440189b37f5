#pragma once
// The "MainRoad" chapter scene shared by the end-to-end test and the frame benchmark: its content
// folder under tests/data/mainroad (laid over the bundled content, whose chapter rig the scenes
// copy), and the chapter script and respawn handlers the scene names.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/types/CoreTypes.h"
#include "core/ChapterManager.h"
#include "core/PointManager.h"
#include "core/ReviveManager.h"
#include "core/player/Player.h"
#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/TypeRegistry.h"
#include "ui/PopUpChapter.h"

namespace main_road {

inline constexpr const char* kScene = "MainRoad";

// A chapter script: step 1 asks for the key, a found key is answered by a line and step 2, whose
// delayed check moves on to step 3.
class MainRoadChapter : public game::ChapterManager {
public:
    static void Describe(engine::TypeBuilder<MainRoadChapter>& t) {
        t.Method("Step1", &MainRoadChapter::Step1)
            .Method("Step2", &MainRoadChapter::Step2)
            .Method("Step3", &MainRoadChapter::Step3)
            .Method("OnKeyFound", &MainRoadChapter::OnKeyFound)
            .Method("OnLockOpened", &MainRoadChapter::OnLockOpened);
    }

    void OnStart() override {
        GetIns();
        SetStep(1);
    }

    void Step1() {
        engine::Log::Debug("MainRoad: Step1");
        UpdateObjective("OC100");
    }
    void Step2() {
        engine::Log::Debug("MainRoad: Step2");
        UpdateObjective("OC101");
        CheckStep(1.0f);
    }
    void Step3() { engine::Log::Debug("MainRoad: Step3"); }

    // Bound to the keys' success events in the scene.
    void OnKeyFound() {
        UpdateConversation("CC101", 2.0f, true);
        SetStep(2);
    }
    // Bound to the card reader's success event.
    void OnLockOpened() { engine::Log::Debug("MainRoad: lock opened"); }
};

// The chapter's hint offers: one reward, after which no more offers are made.
class MainRoadHints : public game::PopUpChapter {
public:
    static void Describe(engine::TypeBuilder<MainRoadHints>& t) { t.Method("Callback0", &MainRoadHints::Callback0); }

private:
    void Callback0() {
        engine::Log::Debug("MainRoad: Callback0");
        CanDisplayPopUp(false);
    }
};

// The chapter's respawn handlers, reached by name after a paid revival.
class MainRoadRevive : public game::ReviveManager {
public:
    static void Describe(engine::TypeBuilder<MainRoadRevive>& t) {
        t.Method("Revive0", &MainRoadRevive::Revive0).Method("Revive1", &MainRoadRevive::Revive1);
    }

    void Revive0() { Respawn("MainRoad: Revive0"); }
    // The world road's checkpoint moves the respawn to point 1.
    void Revive1() { Respawn("MainRoad: Revive1"); }

private:
    void Respawn(const char* line) {
        const auto [position, rotation] = pointManager->GetReSpawnPoint();
        game::Player::ins->PlayerTeleport(position, rotation);
        engine::Log::Debug(line);
    }
};

inline void RegisterTypes() {
    engine::RegisterPlatformTypes();
    game::RegisterGameTypes();
    auto& r = engine::Registry::Global();
    r.RegisterComponent<MainRoadChapter, game::ChapterManager>("MainRoadChapter");
    r.RegisterComponent<MainRoadRevive, game::ReviveManager>("MainRoadRevive");
    r.RegisterComponent<MainRoadHints, game::PopUpChapter>("MainRoadHints");
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A content file as the game reads it (comments allowed).
inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    return engine::ParseContentJson(ReadText(file), file.string());
}

// The scene's project settings.
inline engine::ProjectSettings Settings(const std::filesystem::path& folder) {
    return engine::Content::ParseSettings(ReadJson(folder / "settings/project.json"), "settings/project.json");
}

// Every JSON file of the folder (scene, assets, audio catalogue, animators, string tables) into
// the in-memory content, under its path inside the folder; a file already added under the same
// path is replaced.
inline void AddFolder(engine::Content& content, const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string relative = entry.path().lexically_relative(folder).generic_string();
        if (relative.rfind("settings/", 0) == 0) continue;
        content.AddFileText(relative, ReadText(entry.path()));
    }
}

// The bundled content (the chapter rig and what it names), then the test folder over it.
inline void AddChapterContent(engine::Content& content, const std::filesystem::path& folder) {
    AddFolder(content, GAME_CONTENT_DIR);
    AddFolder(content, folder);
}

}  // namespace main_road
