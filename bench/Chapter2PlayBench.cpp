// Chapter 2 played from the menu's Chapter 2 button to the request for chapter 3, the whole run in
// one iteration, in a fresh data folder that holds only the mark that unlocks the chapter: the time
// per 60 Hz frame is what the play costs the machine. The aim is at most 16 us per frame, 1,000
// times faster than real time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Runner.h"

namespace {

void Chapter2Play(benchmark::State& state) {
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "chapter2-play-bench";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "prefs.json") << R"({"format": 1, "values": {"Chapter2": {"type": "int", "value": 10}}})";
        state.ResumeTiming();
        app::RunOptions options;
        options.content = GAME_CONTENT_DIR;
        options.dataDir = data;
        options.play = GAME_CONTENT_DIR "/plays/chapter2.json";
        std::ostringstream log;
        const app::RunResult result = app::Run(options, log);
        if (result.exitCode != 0) {
            state.SkipWithError("the chapter 2 play failed");
            return;
        }
        frames += result.frames;
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(Chapter2Play)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_MAIN();
