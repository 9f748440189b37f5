// The cost of one engine frame with N per-frame components, N waiting routines or N pending
// delayed calls, and the heap allocations per frame once running.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/PlatformTypes.h"
#include "platform/TypeRegistry.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    void OnUpdate() override { angle += 1.0f; }
    float angle = 0;
};

class Waiter : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Waiter>& t) { t.Method("Later", &Waiter::Later); }
    engine::Routine Wait() { co_await engine::WaitForSeconds{1e6f}; }
    void Later() {}
};

void Register() {
    engine::RegisterPlatformTypes();
    engine::Registry::Global().RegisterComponent<Spinner, engine::Behaviour>("BenchSpinner");
    engine::Registry::Global().RegisterComponent<Waiter, engine::Behaviour>("BenchWaiter");
}

enum class Load { Components, Routines, DelayedCalls };

void RunFrames(benchmark::State& state, Load load) {
    Register();
    const int n = static_cast<int>(state.range(0));
    engine::Engine world;
    for (int i = 0; i < n; ++i) {
        engine::Object& o = world.CreateObject("o");
        switch (load) {
            case Load::Components: o.AddComponent<Spinner>(); break;
            case Load::Routines: {
                auto& w = o.AddComponent<Waiter>();
                w.StartRoutine(w.Wait());
                break;
            }
            case Load::DelayedCalls: o.AddComponent<Waiter>().Invoke("Later", 1e6f); break;
        }
    }
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);  // warm up: starts, list growth

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["ns/item"] = benchmark::Counter(static_cast<double>(n) * frames,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameComponents(benchmark::State& s) { RunFrames(s, Load::Components); }
void BM_FrameRoutines(benchmark::State& s) { RunFrames(s, Load::Routines); }
void BM_FrameDelayedCalls(benchmark::State& s) { RunFrames(s, Load::DelayedCalls); }

BENCHMARK(BM_FrameComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDelayedCalls)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
