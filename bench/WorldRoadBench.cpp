// One frame of the "WorldRoad" chapter scene with every mechanism running: the laser casting, the
// flame jet cycling, a lift on round trips, a path platform going out and back, a spinning
// platform, while the player looks round (a drag on the look panel every frame) and the crosshair
// casts; with and without extra static boxes; and the heap allocations per frame once running.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "tests/e2e/MainRoadRig.h"
#include "world/hazards/FlameShrowerManager.h"
#include "world/hazards/Laser.h"
#include "world/mechanisms/Elevator.h"
#include "world/mechanisms/PlatformMovePath.h"

namespace {

using nlohmann::json;

const std::filesystem::path kData = std::filesystem::path(GAME_TEST_DATA) / "mainroad";
constexpr float kDt = 1.0f / 60.0f;
constexpr int kLookFramesPerLap = 360;
constexpr engine::Vector2 kLookStart{1000, 540};

// Boxes on a ring 25 to 90 m around the start, where nothing of the road reaches.
json ScatteredBoxes(int count) {
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    json boxes = json::array();
    for (int i = 0; i < count; ++i) {
        const float angle = next() * 6.2831853f;
        const float distance = 25 + next() * 65;
        const float size = 1 + next() * 2;
        boxes.push_back({{"name", "Box" + std::to_string(i)},
                         {"layer", i % 2 ? "Ground" : "Default"},
                         {"position", {distance * std::cos(angle), size * 0.5f, distance * std::sin(angle)}},
                         {"components", {{{"type", "BoxCollider"}, {"size", {size, size, size}}}}}});
    }
    return boxes;
}

// The moving part the road's test does not ride, placed away from the player.
json Mechanisms() {
    return json::array({{{"name", "Spinner"},
                         {"position", {0, 0, -15}},
                         {"components",
                          {{{"type", "BoxCollider"}, {"size", {4, 0.2, 4}}},
                           {{"type", "PlatformRotation"}, {"platform", "Spinner"}, {"isActive", true}}}}}});
}

void BM_WorldRoadFrame(benchmark::State& state) {
    main_road::RegisterTypes();
    int errors = 0;
    const int sink = engine::Log::AddSink([&errors](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) {
            ++errors;
            if (errors < 3) std::fprintf(stderr, "%s\n", line.text.c_str());
        }
    });
    {
        const engine::ProjectSettings settings = main_road::Settings(kData);
        auto content = std::make_shared<engine::Content>("/nonexistent-content", settings);
        main_road::AddChapterContent(*content, kData);
        json scene = content->ReadJson("scenes/WorldRoad.json");
        for (json& o : Mechanisms()) scene["objects"].push_back(o);
        for (json& box : ScatteredBoxes(static_cast<int>(state.range(0)))) scene["objects"].push_back(box);
        content->AddFile("scenes/WorldRoad.json", scene);

        engine::Engine world(settings);
        world.SetContent(content);
        if (!world.Scenes().LoadNow("WorldRoad")) {
            state.SkipWithError("the scene did not load");
            engine::Log::RemoveSink(sink);
            return;
        }
        world.Frame(kDt);
        engine::Scene& s = world.ActiveScene();
        s.Find("Laser")->GetComponent<game::Laser>()->SetActive(true);
        s.Find("Flames")->GetComponent<game::FlameShrowerManager>()->StartBreathes();
        game::Elevator& lift = *s.Find("Lift")->GetComponent<game::Elevator>();
        game::PlatformMovePath& path = *s.Find("FerryPath")->GetComponent<game::PlatformMovePath>();
        auto keepMoving = [&] {
            lift.MoveRoundTrip(0);  // ignored while a trip is under way
            path.MoveToPath();      // ignored while a pass is under way
            path.TurnBack();
        };

        engine::ScriptedInput& in = engine::Input::Script();
        in.TouchDown(1, kLookStart);
        world.Frame(kDt);
        int lap = 0;
        auto look = [&] {
            lap = (lap + 1) % kLookFramesPerLap;
            in.TouchMove(1, kLookStart + engine::Vector2{2.0f * static_cast<float>(lap), 0});
        };
        // Warm up: starts, list growth, whole cycles of the jet, the lift and the platform.
        for (int i = 0; i < 2 * kLookFramesPerLap; ++i) {
            look();
            keepMoving();
            world.Frame(kDt);
        }

        const uint64_t before = bench::AllocationCount();
        for (auto _ : state) {
            look();
            keepMoving();
            world.Frame(kDt);
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
        if (errors > 0) state.SkipWithError("the scene logged errors");
    }
    engine::Log::RemoveSink(sink);
}

BENCHMARK(BM_WorldRoadFrame)
    ->Arg(0)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
