// Chapter 3 played from boot (the menu's unlock included) to the request for chapter 4, the whole
// run in one iteration, in a fresh data folder each time: the time per 60 Hz frame is what the play costs the machine. The
// aim is at most 16 us per frame, 1,000 times faster than real time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/Runner.h"

namespace {

void Chapter3Play(benchmark::State& state) {
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "chapter3-play-bench";
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        app::RunOptions options;
        options.content = GAME_CONTENT_DIR;
        options.dataDir = data;
        options.play = GAME_CONTENT_DIR "/plays/chapter3.json";
        std::ostringstream log;
        const app::RunResult result = app::Run(options, log);
        if (result.exitCode != 0) {
            state.SkipWithError("the chapter 3 play failed");
            return;
        }
        frames += result.frames;
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(Chapter3Play)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_MAIN();
