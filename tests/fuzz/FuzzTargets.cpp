#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/ContentCheck.h"
#include "app/Play.h"
#include "app/types/CoreTypes.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"
#include "platform/animation/AnimatorController.h"
#include "platform/localization/Localization.h"
#include "platform/services/PhoneServices.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

// An engine on the bundled content's settings, with `file` replaced by the text under test.
struct Rig {
    // Declared before the engine, so it is destroyed after it. Kept here as well because some
    // targets add another file once the engine already holds the content.
    std::shared_ptr<engine::Content> content;
    std::unique_ptr<engine::Engine> engine;

    explicit Rig(const std::string& file = {}, const std::string& text = {}) {
        // Read once per process, since Rigs are built again for each input. "Fuzz" joins the scene
        // list because the scene, template and animator targets load a scene of that name.
        static const engine::ProjectSettings settings = [] {
            engine::ProjectSettings s = engine::Content(GAME_CONTENT_DIR).Settings();
            s.scenes.push_back("Fuzz");
            return s;
        }();
        content = std::make_shared<engine::Content>(GAME_CONTENT_DIR, settings);
        if (!file.empty()) content->AddFileText(file, text);
        engine = std::make_unique<engine::Engine>(settings);
        engine->SetContent(content);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
    }
};

void Scene(const std::string& text) {
    Rig rig("scenes/Fuzz.json", text);
    if (rig.engine->Scenes().LoadNow("Fuzz")) rig.Frames(3);
}

void Template(const std::string& text) {
    Rig rig("templates/Fuzz.json", text);
    // The template is reached through a scene with a single object that copies it, so loading the
    // scene reads the text.
    rig.content->AddFile("scenes/Fuzz.json", {{"objects", {{{"name", "Copy"}, {"template", "Fuzz"}}}}});
    if (rig.engine->Scenes().LoadNow("Fuzz")) rig.Frames(3);
}

void ProjectSettings(const std::string& text) {
    // Works without a Rig, whose settings come from the bundled content. The added text is meant
    // to be the only file this content can find.
    engine::Content content("/nonexistent-content", engine::ProjectSettings{});
    content.AddFileText("settings/project.json", text);
    try {
        (void)engine::Content::ParseSettings(content.ReadJson("settings/project.json"), "settings/project.json");
    } catch (const engine::ContentError&) {
    }
}

void ServiceSettings(const std::string& text) {
    Rig rig(engine::PhoneServices::kSettingsFile, text);
    (void)engine::PhoneServices::Current();  // reads the file when it starts; errors are logged
    rig.Frames(2);
}

// A scratch folder of the fuzz run's own, emptied for each input.
fs::path Scratch(const char* name) {
    static const std::string run = std::to_string(std::random_device{}());
    const fs::path dir = fs::temp_directory_path() / ("fuzz-" + std::string(name) + "-" + run);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + file.string());
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// A play's services script, read and applied as the runner does at each boot.
void ServiceScript(const std::string& text) {
    const fs::path dir = Scratch("services");
    app::Play play;
    play.name = "plays/fuzz.json";
    play.services = dir / "fuzz.services.json";
    WriteText(play.services, text);
    nlohmann::json script;
    try {
        script = play.ReadServices();
    } catch (const app::PlayError&) {
        return;
    }
    Rig rig;
    // A script the reader took must apply: a refusal here would come after the boot began.
    engine::PhoneServices::Current().ApplyScript(script);
    rig.Frames(2);
}

// The content check over the bundled content with one file replaced: a text with "objects" as
// a scene of its own, anything else as the chapter rig every chapter scene copies.
void Check(const std::string& text) {
    const fs::path dir = Scratch("check");
    fs::create_directories(dir / "settings");
    fs::copy_file(fs::path(GAME_CONTENT_DIR) / "settings" / "project.json", dir / "settings" / "project.json");
    const bool scene = text.find("\"objects\"") != std::string::npos;
    WriteText(dir / (scene ? "scenes/Fuzz.json" : "templates/ChapterRig.json"), text);
    (void)app::CheckContent(std::vector<fs::path>{GAME_CONTENT_DIR, dir});
}

void StringTable(const std::string& text) {
    Rig rig("localization/en/Fuzz.json", text);
    (void)engine::Localization::GetString(engine::TableReference("Fuzz"), "key");
}

void Locales(const std::string& text) {
    Rig rig(engine::Localization::kLocalesFile, text);
    (void)engine::Localization::GetString(engine::TableReference("CC"), "CC100");
    rig.Frames(2);
}

void Animator(const std::string& text) {
    Rig rig("animators/Fuzz.json", text);
    rig.content->AddFile("scenes/Fuzz.json",
                         {{"objects", {{{"name", "A"}, {"components", {{{"type", "Animator"}, {"controller", "Fuzz"}}}}}}}});
    if (rig.engine->Scenes().LoadNow("Fuzz")) rig.Frames(5);
}

void Asset(const std::string& text) {
    Rig rig("assets/Fuzz.json", text);
    // The text's own type when it names a registered asset type, so every asset reader is reached.
    std::vector<const engine::TypeInfo*> assets;
    for (const engine::TypeInfo* t : engine::Registry::Global().All())
        if (t->category == engine::TypeCategory::Asset && t->create) assets.push_back(t);
    // The first creatable asset type is used when the text isn't JSON, has no string under "type",
    // or names an unknown or non-asset type. {"type": 5} is therefore still read, as that first
    // type.
    const engine::TypeInfo* type = assets.empty() ? nullptr : assets.front();
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (j.is_object() && j.contains("type") && j["type"].is_string())
            if (const engine::TypeInfo* named = engine::Registry::Global().Find(j["type"].get<std::string>()))
                if (named->category == engine::TypeCategory::Asset && named->create) type = named;
    } catch (const nlohmann::json::exception&) {
    }
    if (!type) return;
    try {
        (void)rig.content->Asset("Fuzz", *type);
    } catch (const engine::ContentError&) {
    }
}

// A play, and the services script it names, read from a scratch folder of its own.
void PlayFile(const std::string& text) {
    try {
        app::Play play = app::Play::ParseText(text, "plays/fuzz.json");
        if (play.services.empty()) return;
        play.services = Scratch("play") / play.services;
        (void)play.ReadServices();
    } catch (const app::PlayError&) {
    }
}

void Preferences(const std::string& text) {
    const fs::path dir = Scratch("prefs");
    WriteText(dir / "prefs.json", text);
    engine::Prefs::Open(dir);
    (void)engine::Prefs::GetInt("isSound");
    (void)engine::Prefs::GetFloat("volume");
    (void)engine::Prefs::GetString("name");
    engine::Prefs::SetInt("fuzz", 1);
    engine::Prefs::Close();
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
    static const std::vector<FuzzTarget> targets = [] {
        // Every type the game knows, once: scenes and templates may name any of them.
        engine::RegisterPlatformTypes();
        game::RegisterGameTypes();
        return std::vector<FuzzTarget>{
            {"scene", {"scenes"}, Scene},
            {"template", {"templates"}, Template},
            {"settings", {"settings/project.json"}, ProjectSettings},
            {"services", {"settings/services.json"}, ServiceSettings},
            {"servicescript",
             {"plays/chapter3.services.json", "plays/consent-form.services.json", "plays/unlock-chapter2.services.json",
              "plays/unlock-chapter4.services.json"},
             ServiceScript},
            {"check", {"scenes/MainScene.json", "templates/ChapterRig.json"}, Check},
            {"stringtable", {"localization/en", "localization/fr"}, StringTable},
            {"locales", {"localization/locales.json"}, Locales},
            {"animator", {"animators"}, Animator},
            {"asset", {"assets"}, Asset},
            {"play", {"plays"}, PlayFile},
            {"prefs", {}, Preferences},
        };
    }();
    return targets;
}

}  // namespace fuzzing
