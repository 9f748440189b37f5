// One frame of the "MainRoad" chapter scene with the player walking (stick held) and looking (a drag
// on the look panel every frame) while the crosshair casts, with and without extra static boxes
// scattered around; and the heap allocations per frame once running.
#include <benchmark/benchmark.h>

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
#include "platform/ui/RectTransform.h"
#include "tests/e2e/MainRoadRig.h"

namespace {

using nlohmann::json;

const std::filesystem::path kData = std::filesystem::path(GAME_TEST_DATA) / "mainroad";
constexpr float kDt = 1.0f / 60.0f;

// The look finger drags 2 px a frame and jumps back by 720 px every 360 frames: two whole turns
// and back, so the walk runs round the same small circle near the start for ever.
constexpr float kLookStep = 2.0f;
constexpr int kLookFramesPerLap = 360;
constexpr engine::Vector2 kLookStart{1000, 540};

// Boxes on a ring 12 to 80 m around the start, on the ground and default layers, where the walk
// never reaches but the crosshair's 10 m ray now and then does.
json ScatteredBoxes(int count) {
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    json boxes = json::array();
    for (int i = 0; i < count; ++i) {
        const float angle = next() * 6.2831853f;
        const float distance = 12 + next() * 68;
        const float size = 1 + next() * 2;
        boxes.push_back({{"name", "Box" + std::to_string(i)},
                         {"layer", i % 2 ? "Ground" : "Default"},
                         {"position", {distance * std::cos(angle), size * 0.5f, distance * std::sin(angle)}},
                         {"components", {{{"type", "BoxCollider"}, {"size", {size, size, size}}}}}});
    }
    return boxes;
}

void BM_MainRoadFrame(benchmark::State& state) {
    main_road::RegisterTypes();
    int errors = 0;
    const int sink = engine::Log::AddSink([&errors](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) ++errors;
    });
    {
        const engine::ProjectSettings settings = main_road::Settings(kData);
        auto content = std::make_shared<engine::Content>("/nonexistent-content", settings);
        main_road::AddChapterContent(*content, kData);
        json scene = content->ReadJson("scenes/MainRoad.json");
        for (json& box : ScatteredBoxes(static_cast<int>(state.range(0)))) scene["objects"].push_back(box);
        content->AddFile("scenes/MainRoad.json", scene);

        engine::Engine world(settings);
        world.SetContent(content);
        if (!world.Scenes().LoadNow(main_road::kScene)) {
            state.SkipWithError("the scene did not load");
            engine::Log::RemoveSink(sink);
            return;
        }
        world.Frame(kDt);

        engine::ScriptedInput& in = engine::Input::Script();
        const engine::Vector2 stick =
            world.ActiveScene().Find("Rig/Canvas/Controls/Stick")->GetComponent<engine::RectTransform>()->ScreenCenter();
        in.TouchDown(0, stick + engine::Vector2{0, 50});
        in.TouchDown(1, kLookStart);
        world.Frame(kDt);
        in.TouchMove(0, stick + engine::Vector2{0, 400});
        int lap = 0;
        auto look = [&] {
            lap = (lap + 1) % kLookFramesPerLap;
            in.TouchMove(1, kLookStart + engine::Vector2{kLookStep * static_cast<float>(lap), 0});
        };
        // Warm up: starts, list growth, the opening step and its banner, a whole lap.
        for (int i = 0; i < 2 * kLookFramesPerLap; ++i) {
            look();
            world.Frame(kDt);
        }

        const uint64_t before = bench::AllocationCount();
        for (auto _ : state) {
            look();
            world.Frame(kDt);
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
        if (errors > 0) state.SkipWithError("the scene logged errors");
    }
    engine::Log::RemoveSink(sink);
}

BENCHMARK(BM_MainRoadFrame)
    ->Arg(0)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
