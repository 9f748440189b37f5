// The cost of one engine frame with N per-frame components, N waiting routines or N pending
// delayed calls, the heap allocations per frame once running, and the cost of tearing down a
// scene that holds them.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/ItemFrames.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/PlatformTypes.h"
#include "platform/TypeRegistry.h"

namespace {

// The update is a single addition, so the measured time is nearly all the engine's own cost of
// reaching each component.
class Spinner : public engine::Behaviour {
public:
    void OnUpdate() override { angle += 1.0f; }
    float angle = 0;
};

// Serves both waiting loads: a routine started from Wait, or a delayed call to Later.
class Waiter : public engine::Behaviour {
public:
    // Invoke is given this name as a string in Populate, so the two spellings must stay the same.
    static void Describe(engine::TypeBuilder<Waiter>& t) { t.Method("Later", &Waiter::Later); }
    // 1e6 s is 60 million frames of 1/60 s, so the routine stays suspended and the frames measure
    // waiting, not resuming.
    engine::Routine Wait() { co_await engine::WaitForSeconds{1e6f}; }
    void Later() {}
};

// Runs at the start of each benchmark function, which the library may call several times in one
// process, so repeating it must stay harmless.
void Register() {
    engine::RegisterPlatformTypes();
    engine::Registry::Global().RegisterComponent<Spinner, engine::Behaviour>("BenchSpinner");
    engine::Registry::Global().RegisterComponent<Waiter, engine::Behaviour>("BenchWaiter");
}

enum class Load { Components, Routines, DelayedCalls };

void Populate(engine::Engine& world, int n, Load load) {
    // Each item gets an object of its own, so the time per item includes what the object itself
    // costs.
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
}

void RunFrames(benchmark::State& state, Load load) {
    Register();
    const int n = static_cast<int>(state.range(0));
    engine::Engine world;
    Populate(world, n, load);
    bench::MeasureItemFrames(state, world, n);
}

void BM_FrameComponents(benchmark::State& s) { RunFrames(s, Load::Components); }
void BM_FrameRoutines(benchmark::State& s) { RunFrames(s, Load::Routines); }
void BM_FrameDelayedCalls(benchmark::State& s) { RunFrames(s, Load::DelayedCalls); }

// Replacing the scene with an empty one: every component disabled and destroyed, every routine
// and delayed call dropped.
void TearDown(benchmark::State& state, Load load) {
    // The types are registered before the engine exists and before Populate adds them.
    Register();
    const int n = static_cast<int>(state.range(0));
    engine::Engine world;
    for (auto _ : state) {
        state.PauseTiming();
        // The first pass replaces the scene the engine began with, later ones the empty scene left
        // by the pass before; either way the filling is untimed.
        world.ReplaceScene(std::make_unique<engine::Scene>("Full"), {});
        Populate(world, n, load);
        // One frame runs the new items, so the teardown meets a scene in use and not one just
        // built.
        world.Frame(1.0f / 60.0f);
        state.ResumeTiming();
        // The only timed statement: the full scene is dropped here.
        world.ReplaceScene(std::make_unique<engine::Scene>("Empty"), {});
    }
    // Rate and invert together give time divided by items: 10,000 items over 3 passes in 30 ms
    // come to 1 us each.
    state.counters["ns/item"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TearDownComponents(benchmark::State& s) { TearDown(s, Load::Components); }
void BM_TearDownRoutines(benchmark::State& s) { TearDown(s, Load::Routines); }
void BM_TearDownDelayedCalls(benchmark::State& s) { TearDown(s, Load::DelayedCalls); }

BENCHMARK(BM_FrameComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDelayedCalls)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
// The pass count is fixed because the untimed refilling, up to 100,000 objects here, would stretch
// a run whose length is chosen by timed work alone.
BENCHMARK(BM_TearDownComponents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TearDownRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TearDownDelayedCalls)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
