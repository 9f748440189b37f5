#pragma once
// Boots the game headless on a content folder and runs it frame by frame, printing the log.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/Log.h"

namespace app {

struct RunOptions {
    std::filesystem::path content;
    std::filesystem::path dataDir;  // empty: a fresh temporary folder
    std::string scene;              // empty: the first scene of the build list
    std::optional<double> seconds;  // stop after this much real game time
    std::optional<uint64_t> frames; // or after this many frames
    double fps = 60;
    engine::LogLevel logLevel = engine::LogLevel::Debug;
    uint64_t seed = 1;
    // A play to perform. Empty: the content's plays/default.json, when it exists and no scene
    // was asked for.
    std::filesystem::path play;
    // How long the game runs on after the play has ended, so what it set off can show.
    double settleSeconds = 1;
    // Paces frames to the wall clock instead of running as fast as the machine allows.
    bool realtime = false;
};

struct RunResult {
    int exitCode = 0;
    uint64_t frames = 0;
    double seconds = 0;
    std::string stopReason;
    std::filesystem::path dataDir;
    int boots = 0;  // 1, plus one per restart the play asked for
};

// Registers every type the game's content can name.
void RegisterAllTypes();

// Runs the game; the log goes to `out`. Never throws: failures are reported and give a non-zero code.
RunResult Run(const RunOptions& options, std::ostream& out);

}  // namespace app
