// The bundled plays run whole, one run an iteration, each from a data folder made for it once,
// untimed (a stored value, or what another play leaves): the time per 60 Hz frame is what the play
// costs the machine. The aim is at most 16 us per frame, 1,000 times faster than real time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Runner.h"

namespace {

namespace fs = std::filesystem;

struct PlayCase {
    const char* play;             // under content/plays/
    const char* setUp = nullptr;  // a play run once whose data folder each run starts from
    const char* prefs = nullptr;  // or a preferences file to start from
};

bool RunPlay(const fs::path& data, const std::string& play, uint64_t* frames) {
    app::RunOptions options;
    options.content = GAME_CONTENT_DIR;
    options.dataDir = data;
    options.play = std::string(GAME_CONTENT_DIR "/plays/") + play;
    std::ostringstream log;
    const app::RunResult result = app::Run(options, log);
    if (frames) *frames = result.frames;
    return result.exitCode == 0;
}

void Play(benchmark::State& state, const PlayCase& c) {
    const std::string name = fs::path(c.play).stem().string();
    const fs::path start = fs::temp_directory_path() / ("play-bench-" + name + "-start");
    const fs::path data = fs::temp_directory_path() / ("play-bench-" + name);
    fs::remove_all(start);
    fs::create_directories(start);
    if (c.prefs) std::ofstream(start / "prefs.json") << c.prefs;
    if (c.setUp && !RunPlay(start, c.setUp, nullptr)) {
        state.SkipWithError("the set-up play failed");
        return;
    }
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        fs::copy(start, data, fs::copy_options::recursive);
        state.ResumeTiming();
        uint64_t played = 0;
        if (!RunPlay(data, c.play, &played)) {
            state.SkipWithError("the play failed");
            return;
        }
        frames += played;
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

void Register(const char* name, PlayCase c) {
    benchmark::RegisterBenchmark(name, [c](benchmark::State& state) { Play(state, c); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    Register("Chapter1Play", {"chapter1.json"});
    Register("Chapter2Play", {"chapter2.json", nullptr,
                              R"({"format": 1, "values": {"Chapter2": {"type": "int", "value": 10}}})"});
    Register("Chapter3Play", {"chapter3.json"});
    Register("Chapter4Play", {"chapter4.json", "unlock-chapter4.json"});
    Register("WholeGamePlay", {"whole-game.json"});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
