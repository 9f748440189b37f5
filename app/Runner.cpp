#include "app/Runner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/PlayDriver.h"
#include "app/StoryLog.h"
#include "app/types/CoreTypes.h"
#include "platform/Application.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/PlatformTypes.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/math/Random.h"
#include "platform/services/PhoneServices.h"
#include "platform/services/StoreApp.h"
#include "platform/audio/AudioSystem.h"
#include "platform/tween/TweenSystem.h"

namespace app {

namespace {

// Why preferences could not be kept in `dir`, or "" when it is (or has become) a folder we can
// write to. Found at the start, not as a logged save failure once the game runs.
std::string DataDirProblem(const std::filesystem::path& dir) {
    std::error_code made, ec;
    std::filesystem::create_directories(dir, made);
    if (!std::filesystem::is_directory(dir, ec))
        return made && !std::filesystem::exists(dir, ec) ? "cannot be made: " + made.message() : "is not a folder";
    // A full disk or a file-size limit shows only when the bytes go out: write, flush and close,
    // and leave no probe behind either way.
    const std::filesystem::path probe = dir / ".game-write-check";
    std::string problem;
    if (std::FILE* file = std::fopen(probe.c_str(), "wb")) {
        const bool wrote = std::fwrite("ok", 1, 2, file) == 2 && std::fflush(file) == 0;
        const int writeError = errno;
        const bool closed = std::fclose(file) == 0;
        if (!wrote || !closed) problem = std::string("cannot be written to: ") + std::strerror(wrote ? errno : writeError);
    } else {
        problem = std::string("cannot be written to: ") + std::strerror(errno);
    }
    std::filesystem::remove(probe, ec);
    return problem;
}

// Returns an empty path on failure, which `Run` checks. mkdtemp writes the unique name over the
// X's in place, so it needs the string's own buffer.
std::filesystem::path MakeTempDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "game-data-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return {};
    return tmpl;
}

// Gives a fixed-width prefix so log lines align: 12.5 s becomes "[   12.500] ".
std::string Stamp() {
    std::ostringstream s;
    s << '[' << std::fixed << std::setprecision(3) << std::setw(9) << engine::Time::UnscaledTime() << "] ";
    return s.str();
}

}  // namespace

void RegisterAllTypes() {
    engine::RegisterPlatformTypes();
    game::RegisterGameTypes();
}

namespace {

enum class BootEnd { Stop, Restart };

// Zero or negative fps falls back to 60. The play driver and the frame loop both take their step
// from here, so gestures are paced by the step the engine really advances.
double FrameSeconds(const RunOptions& options) { return 1.0 / (options.fps > 0 ? options.fps : 60.0); }

// One boot of the game: a fresh engine on the same content and data folder, run until it quits,
// a limit is reached, the play fails or ends, or the play asks for a restart.
BootEnd RunBoot(const RunOptions& options, const std::shared_ptr<engine::Content>& content, const std::string& scene,
                const nlohmann::json& servicesScript, PlayDriver* play, RunResult& result, double& timeBefore, std::ostream& out) {
    engine::Random::SeedShared(options.seed);
    engine::Application::Reset();
    engine::Engine engine(content->Settings());
    engine.SetContent(content);
    engine::TweenSystem::Current().Seed(options.seed);
    // The runner plays a phone with the store and a browser, so plays can follow store links.
    engine::PhoneServices::Current().Store().Install();
    // What starts playing is part of the story; ends and pauses would only be noise. A whole
    // game's worth of records is not kept: the story line is all the run needs.
    engine::AudioSystem::Current().Trace().SetKeepEntries(false);
    engine::AudioSystem::Current().Trace().AddListener([](const engine::AudioTraceEntry& e) {
        if (e.event == engine::AudioEvent::Play || e.event == engine::AudioEvent::PlayOneShot)
            engine::Log::Debug(e.Line());
    });
    if (!servicesScript.is_null()) engine::PhoneServices::Current().ApplyScript(servicesScript);
    StoryLog story;
    story.Boot();
    if (!engine.Scenes().LoadNow(scene)) {
        out << "game: the first scene \"" << scene << "\" could not be loaded\n";
        result.exitCode = 1;
        result.stopReason = "the first scene could not be loaded";
        return BootEnd::Stop;
    }

    const double dt = FrameSeconds(options);
    const auto wallStart = std::chrono::steady_clock::now();
    uint64_t bootFrames = 0;
    std::optional<double> settleUntil;
    BootEnd end = BootEnd::Stop;
    result.stopReason = "the game quit";
    for (;;) {
        const double now = timeBefore + engine::Time::UnscaledTimeExact();
        if (options.frames && result.frames >= *options.frames) {
            result.stopReason = "frame limit";
            break;
        }
        if (options.seconds && now + 1e-9 >= *options.seconds) {
            result.stopReason = "time limit";
            break;
        }
        if (play) {
            play->BeforeFrame();
            if (play->Failed()) break;
            if (play->TakeRestart()) {
                end = BootEnd::Restart;
                break;
            }
            if (play->Finished() && !settleUntil) settleUntil = now + options.settleSeconds;
            if (settleUntil && now + 1e-9 >= *settleUntil) {
                result.stopReason = "the play ended";
                break;
            }
        }
        engine.Frame(static_cast<float>(dt));
        ++result.frames;
        ++bootFrames;
        story.AfterFrame();
        if (play) {
            play->AfterFrame();
            if (play->Failed()) break;
        }
        if (options.realtime)
            std::this_thread::sleep_until(wallStart + std::chrono::duration<double>(dt * static_cast<double>(bootFrames)));
        if (engine.QuitRequested()) {
            if (play) play->Abort("the game quit");
            break;
        }
    }
    timeBefore += engine::Time::UnscaledTimeExact();
    return end;
}

}  // namespace

RunResult Run(const RunOptions& options, std::ostream& out) {
    RunResult result;
    RegisterAllTypes();

    int sink = engine::Log::AddSink([&out, level = options.logLevel](const engine::LogLine& line) {
        if (line.level < level) return;
        out << Stamp();
        if (line.level != engine::LogLevel::Debug) out << engine::Log::KindName(line) << ": ";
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

    std::string scene = options.scene;
    std::filesystem::path playFile = options.play;
    if (scene.empty()) {
        if (content->Settings().scenes.empty()) {
            out << "game: the project settings list no scenes\n";
            result.exitCode = 2;
            return result;
        }
        scene = content->Settings().scenes.front();
        const auto fallback = options.content / "plays" / "default.json";
        if (playFile.empty() && std::filesystem::exists(fallback)) playFile = fallback;
    }
    std::unique_ptr<PlayDriver> play;
    nlohmann::json servicesScript;
    if (!playFile.empty()) {
        try {
            Play loaded = Play::Load(playFile);
            if (!loaded.services.empty()) servicesScript = loaded.ReadServices();
            play = std::make_unique<PlayDriver>(std::move(loaded), FrameSeconds(options));
        } catch (const PlayError& e) {
            out << "game: " << e.what() << '\n';
            result.exitCode = 2;
            return result;
        }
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
    if (std::string problem = DataDirProblem(result.dataDir); !problem.empty()) {
        out << "game: the data folder " << result.dataDir.string() << " " << problem << '\n';
        result.exitCode = 2;
        return result;
    }
    out << "game: content " << options.content.string() << ", data " << result.dataDir.string() << '\n';
    if (play) out << "game: play " << playFile.string() << '\n';

    double timeBefore = 0;
    for (;;) {
        engine::Prefs::Open(result.dataDir);
        ++result.boots;
        if (result.boots > 1) out << "game: restart " << result.boots - 1 << " with the same data folder\n";
        const BootEnd end = RunBoot(options, content, scene, servicesScript, play.get(), result, timeBefore, out);
        // Closing saves, so the next boot reads what this one wrote.
        engine::Prefs::Close();
        if (end != BootEnd::Restart || result.exitCode != 0) break;
    }
    result.seconds = timeBefore;
    if (play) play->Conclude();
    if (play && !play->Failed() && !play->Finished())
        out << "game: the run stopped during action " << play->CurrentAction() << " of the play\n";
    if (play && play->Failed()) {
        result.exitCode = 1;
        result.stopReason = "the play failed";
    }
    out << "game: stopped after " << result.frames << " frames (" << std::fixed << std::setprecision(2)
        << result.seconds << " s): " << result.stopReason << '\n';
    // Last, so a failed run's final line says why.
    if (play && play->Failed()) out << "game: " << play->Failure() << '\n';
    return result;
}

}  // namespace app
