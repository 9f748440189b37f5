#include "app/Runner.h"

#include <cstdlib>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/demo/DemoTypes.h"
#include "core/CoreTypes.h"
#include "platform/Application.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/PlatformTypes.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/math/Random.h"
#include "platform/audio/AudioSystem.h"
#include "platform/tween/TweenSystem.h"

namespace app {

namespace {

std::filesystem::path MakeTempDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "game-data-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return {};
    return tmpl;
}

std::string Stamp() {
    std::ostringstream s;
    s << '[' << std::fixed << std::setprecision(3) << std::setw(9) << engine::Time::UnscaledTime() << "] ";
    return s.str();
}

}  // namespace

void RegisterAllTypes() {
    engine::RegisterPlatformTypes();
    game::RegisterGameTypes();
    RegisterDemoTypes();
}

RunResult Run(const RunOptions& options, std::ostream& out) {
    RunResult result;
    RegisterAllTypes();
    engine::Random::SeedShared(options.seed);
    engine::Application::Reset();

    int sink = engine::Log::AddSink([&out, level = options.logLevel](const engine::LogLine& line) {
        if (line.level < level) return;
        out << Stamp();
        if (line.level != engine::LogLevel::Debug) out << engine::Log::LevelName(line.level) << ": ";
        out << line.text << '\n';
    });
    struct SinkGuard {
        int id;
        ~SinkGuard() { engine::Log::RemoveSink(id); }
    } sinkGuard{sink};

    std::shared_ptr<engine::Content> content;
    try {
        content = std::make_shared<engine::Content>(options.content);
    } catch (const std::exception& e) {
        out << "game: cannot read the content folder: " << e.what() << '\n';
        result.exitCode = 2;
        return result;
    }

    // A demo's data folder is made for the run and removed after it; --data-dir keeps one.
    const bool ownDataDir = options.dataDir.empty();
    result.dataDir = ownDataDir ? MakeTempDataDir() : options.dataDir;
    struct DataDirCleanup {
        bool own;
        std::filesystem::path dir;
        ~DataDirCleanup() {
            std::error_code ec;
            if (own && !dir.empty()) std::filesystem::remove_all(dir, ec);
        }
    } cleanup{ownDataDir, result.dataDir};
    if (result.dataDir.empty()) {
        out << "game: cannot make a temporary data folder\n";
        result.exitCode = 2;
        return result;
    }
    out << "game: content " << options.content.string() << ", data " << result.dataDir.string() << '\n';
    engine::Prefs::Open(result.dataDir);

    {
        engine::Engine engine(content->Settings());
        engine.SetContent(content);
        engine::TweenSystem::Current().Seed(options.seed);
        // What starts playing is part of the story; ends and pauses would only be noise.
        engine::AudioSystem::Current().Trace().AddListener([](const engine::AudioTraceEntry& e) {
            if (e.event == engine::AudioEvent::Play || e.event == engine::AudioEvent::PlayOneShot)
                engine::Log::Debug(e.Line());
        });
        std::string scene = options.scene;
        if (scene.empty()) {
            if (content->Settings().scenes.empty()) {
                out << "game: the project settings list no scenes\n";
                result.exitCode = 2;
                engine::Prefs::Close();
                return result;
            }
            scene = content->Settings().scenes.front();
        }
        if (!engine.Scenes().LoadNow(scene)) {
            out << "game: the first scene \"" << scene << "\" could not be loaded\n";
            result.exitCode = 1;
            engine::Prefs::Close();
            return result;
        }

        const float dt = static_cast<float>(1.0 / (options.fps > 0 ? options.fps : 60.0));
        result.stopReason = "the game quit";
        for (;;) {
            if (options.frames && result.frames >= *options.frames) {
                result.stopReason = "frame limit";
                break;
            }
            if (options.seconds && engine::Time::UnscaledTimeExact() + 1e-9 >= *options.seconds) {
                result.stopReason = "time limit";
                break;
            }
            engine.Frame(dt);
            ++result.frames;
            if (engine.QuitRequested()) break;
        }
        result.seconds = engine::Time::UnscaledTimeExact();
    }
    engine::Prefs::Close();
    out << "game: stopped after " << result.frames << " frames (" << std::fixed << std::setprecision(2)
        << result.seconds << " s): " << result.stopReason << '\n';
    return result;
}

}  // namespace app
