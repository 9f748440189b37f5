// The `game` executable: parses the command line and hands over to the runner.
#include <iostream>
#include <map>

#include <CLI/CLI.hpp>

#include "app/Runner.h"

int main(int argc, char** argv) {
    CLI::App cli{"Boots the game headless on its content and plays it, printing the story log."};
    app::RunOptions options;
    options.content = GAME_DEFAULT_CONTENT;
    // The paths are parsed as strings and copied into the options afterwards. `content` starts
    // with the built-in default, so it keeps that value when --content is absent, and the help can
    // show it.
    std::string content = options.content.string(), dataDir, logLevel = "debug";
    double seconds = 0;
    uint64_t frames = 0;

    cli.add_option("--content", content, "content folder")->capture_default_str();
    cli.add_option("--data-dir", dataDir,
                   "folder for preferences; default: a fresh temporary folder, removed at the end, so every demo run starts anew");
    cli.add_option("--scene", options.scene, "scene to boot; default: the first scene of the build list");
    auto* secOpt = cli.add_option("--seconds", seconds, "stop after this many seconds of game time")
                       ->check(CLI::PositiveNumber);
    auto* frameOpt = cli.add_option("--frames", frames, "stop after this many frames")->check(CLI::PositiveNumber);
    // Giving both limits is a parse error, so at most one of them reaches the runner.
    secOpt->excludes(frameOpt);
    cli.add_option("--fps", options.fps, "frames per second of game time")
        ->check(CLI::Range(1.0, 1000.0))
        ->capture_default_str();
    cli.add_option("--log-level", logLevel,
                   "lowest level printed: timing (adds wall-clock measurements), debug, warning or error")
        ->check(CLI::IsMember({"timing", "debug", "warning", "error"}))
        ->capture_default_str();
    cli.add_option("--seed", options.seed, "random seed")->capture_default_str();
    std::string play;
    cli.add_option("--play", play,
                   "play file (JSON actions driving the game through its input); default: the content's "
                   "plays/default.json when no --scene is given");
    cli.add_flag("--realtime", options.realtime, "pace frames to the wall clock; default: as fast as possible");
    cli.set_version_flag("--version", std::string("game ") + GAME_VERSION);

    // Leaves main right here for --help, --version or a bad argument, with the exit code CLI11
    // picks; the game is not started then.
    CLI11_PARSE(cli, argc, argv);

    options.content = content;
    // Left out, --data-dir and --play give empty paths, which RunOptions defines as "use the
    // default".
    options.dataDir = dataDir;
    options.play = play;
    // count() tells an option that was given from one left out. Without it the initial 0 would be
    // passed on as a limit.
    if (secOpt->count()) options.seconds = seconds;
    if (frameOpt->count()) options.frames = frames;
    static const std::map<std::string, engine::LogLevel> levels{
        {"timing", engine::LogLevel::Timing}, {"debug", engine::LogLevel::Debug}, {"warning", engine::LogLevel::Warning}, {"error", engine::LogLevel::Error}};
    // at() finds a level each time because IsMember above admits the same four names; a new level
    // has to be added in both places.
    options.logLevel = levels.at(logLevel);

    return app::Run(options, std::cout).exitCode;
}
