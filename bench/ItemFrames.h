#pragma once
// Frames of a world holding `items` of one kind: warms it up, then times one frame per iteration
// and reports the allocations per frame and the time per item.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/Engine.h"

namespace bench {

inline void MeasureItemFrames(benchmark::State& state, engine::Engine& world, int items) {
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);  // warm up: starts, list growth

    const uint64_t before = AllocationCount();
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - before) / frames;
    state.counters["ns/item"] = benchmark::Counter(static_cast<double>(items) * frames,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace bench
