// One frame of the "WorldRoad" chapter scene with every mechanism running: the laser casting, the
// flame jet cycling, a lift on round trips, a path platform going out and back, a spinning
// platform, while the player looks round (a drag on the look panel every frame) and the crosshair
// casts; with and without extra static boxes; and the heap allocations per frame once running.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/RoadBench.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "world/hazards/FlameShrowerManager.h"
#include "world/hazards/Laser.h"
#include "world/mechanisms/Elevator.h"
#include "world/mechanisms/PlatformMovePath.h"

namespace {

using nlohmann::json;

constexpr int kLookFramesPerLap = 360;
constexpr engine::Vector2 kLookStart{1000, 540};

// The moving part the road's test does not ride, placed away from the player.
json Mechanisms() {
    return json::array({{{"name", "Spinner"},
                         {"position", {0, 0, -15}},
                         {"components",
                          {{{"type", "BoxCollider"}, {"size", {4, 0.2, 4}}},
                           {{"type", "PlatformRotation"}, {"platform", "Spinner"}, {"isActive", true}}}}}});
}

void BM_WorldRoadFrame(benchmark::State& state) {
    // Boxes 25 to 90 m round the start, where nothing of the road reaches.
    json extra = Mechanisms();
    for (json& box : road_bench::ScatteredBoxes(static_cast<int>(state.range(0)), 25, 65)) extra.push_back(box);
    road_bench::Road road("WorldRoad", extra);
    if (!road.Loaded()) {
        state.SkipWithError("the scene did not load");
        return;
    }
    engine::Scene& s = road.Scene();
    s.Find("Laser")->GetComponent<game::Laser>()->SetActive(true);
    s.Find("Flames")->GetComponent<game::FlameShrowerManager>()->StartBreathes();
    game::Elevator& lift = *s.Find("Lift")->GetComponent<game::Elevator>();
    game::PlatformMovePath& path = *s.Find("FerryPath")->GetComponent<game::PlatformMovePath>();

    engine::ScriptedInput& in = engine::Input::Script();
    in.TouchDown(1, kLookStart);
    road.World().Frame(road_bench::kDt);
    int lap = 0;
    // Warm up: starts, list growth, whole cycles of the jet, the lift and the platform.
    road.Measure(state, 2 * kLookFramesPerLap, [&] {
        lap = (lap + 1) % kLookFramesPerLap;
        in.TouchMove(1, kLookStart + engine::Vector2{2.0f * static_cast<float>(lap), 0});
        lift.MoveRoundTrip(0);  // ignored while a trip is under way
        path.MoveToPath();      // ignored while a pass is under way
        path.TurnBack();
    });
}

BENCHMARK(BM_WorldRoadFrame)
    ->Arg(0)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
