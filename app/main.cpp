// The `game` executable: parses the command line and hands over to the runner.
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/ContentCheck.h"
#include "app/Runner.h"
#include "app/Schema.h"

namespace {

// NaN passes CLI11's range checks (every comparison with it is false): numbers must be finite.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
        // Both ways of failing end at the one message below: a text that parses but is rejected
        // falls out of the if, and one that std::stod throws on, such as "abc" or "1e999", passes
        // through the empty catch. An exception let out of here would not be reported as a bad
        // option value.
        try {
            // std::stod stops at the first character it cannot use, so the count of characters
            // read must equal the length: "1.5s" reads 3 of 4 and is rejected. It also accepts
            // "inf" and "nan", which isfinite then turns away.
            size_t used = 0;
            const double v = std::stod(text, &used);
            if (used == text.size() && std::isfinite(v)) return {};
        } catch (const std::exception&) {
        }
        return "must be a finite number, not " + text;
    },
    "FINITE");

// An unsigned option would take "-1" as the largest number, and one past the largest as some
// other number: only digits are accepted, and only up to the largest.
const CLI::Validator kWhole(
    [](std::string& text) -> std::string {
        // The empty text needs its own test, since find_first_not_of finds nothing in it and it
        // would pass as all digits. A sign, a space or a decimal point is rejected here.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
            return "must be a whole number of 0 or more, not " + text;
        uint64_t value = 0;
        // from_chars reports overflow instead of wrapping: 18446744073709551615 is accepted, while
        // 18446744073709551616 gives result_out_of_range. The value itself is dropped, as only the
        // verdict matters here.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc::result_out_of_range || end != text.data() + text.size())
            return "must be at most " + std::to_string(std::numeric_limits<uint64_t>::max()) + ", not " + text;
        return {};
    },
    "WHOLE");

}  // namespace

// Options are parsed partly into locals and partly straight into the run options; the locals are
// copied over only once parsing has succeeded and neither --check nor --schema has taken over. The
// exit code comes from whichever of the three jobs ran.
int main(int argc, char** argv) {
    // Past a file-size limit a write fails with an error the game reports (the data folder's
    // check, a preference save) instead of the signal ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App cli{"Boots the game headless on its content and plays it, printing the story log."};
    app::RunOptions options;
    options.content = GAME_DEFAULT_CONTENT;
    std::string content = options.content.string(), dataDir, logLevel = "debug";
    double seconds = 0;
    uint64_t frames = 0;

    cli.add_option("--content", content, "content folder")->capture_default_str();
    cli.add_option("--data-dir", dataDir,
                   "folder for preferences; default: a fresh temporary folder, removed at the end, so every demo run starts anew");
    cli.add_option("--scene", options.scene, "scene to boot; default: the first scene of the build list");
    auto* secOpt = cli.add_option("--seconds", seconds, "stop after this many seconds of game time")
                       ->check(kFinite)
                       ->check(CLI::PositiveNumber);
    // Both checks must pass: 0 is a whole number but falls below the range, and
    // 9223372036854775808 fits an unsigned 64-bit number but lies above the signed maximum that
    // ends the range.
    auto* frameOpt = cli.add_option("--frames", frames, "stop after this many frames")
                        ->check(kWhole)
                        ->check(CLI::Range(uint64_t{1}, uint64_t{std::numeric_limits<int64_t>::max()}));
    // Giving both limits is a parse error, so at most one of them reaches the runner.
    secOpt->excludes(frameOpt);
    cli.add_option("--fps", options.fps, "frames per second of game time")
        ->check(kFinite)
        ->check(CLI::Range(1.0, 1000.0))
        ->capture_default_str();
    cli.add_option("--log-level", logLevel,
                   "lowest level printed: timing (adds wall-clock measurements to trace), trace (adds the "
                   "lines written every frame), debug, warning or error")
        ->check(CLI::IsMember({"timing", "trace", "debug", "warning", "error"}))
        ->capture_default_str();
    cli.add_option("--seed", options.seed, "random seed")->check(kWhole)->capture_default_str();
    std::string play;
    cli.add_option("--play", play,
                   "play file (JSON actions driving the game through its input); default: the content's "
                   "plays/default.json when no --scene is given");
    cli.add_flag("--realtime", options.realtime, "pace frames to the wall clock; default: as fast as possible");
    bool check = false, schema = false;
    auto* checkOpt = cli.add_flag("--check", check, "check every scene, template and data asset of the content, then exit");
    cli.add_flag("--schema", schema, "write a JSON Schema of the content format to the standard output, then exit")
        ->excludes(checkOpt);
    cli.set_version_flag("--version", std::string("game ") + GAME_VERSION);

    // The macro returns from main when parsing throws, which covers bad values and also --help and
    // --version, these two with exit code 0. The code below therefore sees only checked options.
    CLI11_PARSE(cli, argc, argv);

    // These two modes return before the run options are filled, so they take the local content
    // path, and options such as --scene or --frames have no effect on them. The flags exclude each
    // other, so their order here does not matter.
    if (check) return app::RunContentCheck(content, std::cout);
    if (schema) return app::WriteSchema(content, std::cout);
    options.content = content;
    options.dataDir = dataDir;
    options.play = play;
    // The count is zero when the option was not given; the runner's own default then stays,
    // instead of being overwritten by the local's 0.
    if (secOpt->count()) options.seconds = seconds;
    if (frameOpt->count()) options.frames = frames;
    static const std::map<std::string, engine::LogLevel> levels{
        {"timing", engine::LogLevel::Timing}, {"trace", engine::LogLevel::Trace},     {"debug", engine::LogLevel::Debug},
        {"warning", engine::LogLevel::Warning}, {"error", engine::LogLevel::Error}};
    // The lookup throws for a name that is not in the map, so these keys must match the names the
    // --log-level check accepts: a level added there needs an entry here too.
    options.logLevel = levels.at(logLevel);

    return app::Run(options, std::cout).exitCode;
}
