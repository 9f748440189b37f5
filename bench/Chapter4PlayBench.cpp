// Chapter 4 played from the menu's button to the final panel, the whole run in one iteration,
// each time in a copy of the data folder the unlock play leaves (made once, untimed): the time per
// 60 Hz frame is what the chapter costs the machine. The aim is at most 16 us per frame, 1,000
// times faster than real time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/Runner.h"

namespace {

namespace fs = std::filesystem;

bool RunPlay(const fs::path& data, const char* play, uint64_t* frames) {
    app::RunOptions options;
    options.content = GAME_CONTENT_DIR;
    options.dataDir = data;
    options.play = play;
    std::ostringstream log;
    const app::RunResult result = app::Run(options, log);
    if (frames) *frames = result.frames;
    return result.exitCode == 0;
}

void Chapter4Play(benchmark::State& state) {
    const fs::path unlocked = fs::temp_directory_path() / "chapter4-play-bench-unlocked";
    const fs::path data = fs::temp_directory_path() / "chapter4-play-bench";
    fs::remove_all(unlocked);
    if (!RunPlay(unlocked, GAME_CONTENT_DIR "/plays/unlock-chapter4.json", nullptr)) {
        state.SkipWithError("the unlock play failed");
        return;
    }
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        fs::copy(unlocked, data, fs::copy_options::recursive);
        state.ResumeTiming();
        uint64_t run = 0;
        if (!RunPlay(data, GAME_CONTENT_DIR "/plays/chapter4.json", &run)) {
            state.SkipWithError("the chapter 4 play failed");
            return;
        }
        frames += run;
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(Chapter4Play)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_MAIN();
