// One frame of the "MainRoad" chapter scene with the player walking (stick held) and looking (a drag
// on the look panel every frame) while the crosshair casts, with and without extra static boxes
// scattered around; and the heap allocations per frame once running.
#include <benchmark/benchmark.h>

#include "bench/RoadBench.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"

namespace {

// The look finger drags 2 px a frame and jumps back by 720 px every 360 frames: two whole turns
// and back, so the walk runs round the same small circle near the start for ever.
constexpr float kLookStep = 2.0f;
constexpr int kLookFramesPerLap = 360;
constexpr engine::Vector2 kLookStart{1000, 540};

void BM_MainRoadFrame(benchmark::State& state) {
    // Boxes 12 to 80 m round the start, where the walk never reaches but the crosshair's 10 m ray
    // now and then does.
    road_bench::Road road(main_road::kScene, road_bench::ScatteredBoxes(static_cast<int>(state.range(0)), 12, 68));
    if (!road.Loaded()) {
        state.SkipWithError("the scene did not load");
        return;
    }
    engine::ScriptedInput& in = engine::Input::Script();
    const engine::Vector2 stick =
        road.Scene().Find("Rig/Canvas/Controls/Stick")->GetComponent<engine::RectTransform>()->ScreenCenter();
    in.TouchDown(0, stick + engine::Vector2{0, 50});
    in.TouchDown(1, kLookStart);
    road.World().Frame(road_bench::kDt);
    in.TouchMove(0, stick + engine::Vector2{0, 400});
    int lap = 0;
    // Warm up: starts, list growth, the opening step and its banner, a whole lap.
    road.Measure(state, 2 * kLookFramesPerLap, [&] {
        lap = (lap + 1) % kLookFramesPerLap;
        in.TouchMove(1, kLookStart + engine::Vector2{kLookStep * static_cast<float>(lap), 0});
    });
}

BENCHMARK(BM_MainRoadFrame)
    ->Arg(0)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
