// Navigation on a chapter-sized scene (200 m x 200 m ground, 100 obstacle boxes): the cost of
// moving 20 agents that chase targets and re-path twice a second, one path query, and the mesh build.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <thread>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

using nlohmann::json;
using engine::Vector3;

constexpr int kAgents = 20;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kRepathFrames = 30;  // twice a second at 60 frames per second

json Box(const std::string& name, Vector3 pos, Vector3 size, float yaw, bool walkable) {
    json source = {{"type", "NavMeshSource"}, {"walkable", walkable}};
    return {{"name", name},
            {"position", {pos.x, pos.y, pos.z}},
            {"rotation", {0, yaw, 0}},
            {"components", json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}, source})}};
}

json ChapterScene() {
    json objects = json::array();
    objects.push_back(Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, 0, true));
    // A 10 x 10 grid of blocks of varied size and turn, deterministic.
    for (int i = 0; i < 100; ++i) {
        const float x = -90.0f + 18.0f * static_cast<float>(i % 10) + 4.0f;
        const float z = -90.0f + 18.0f * static_cast<float>(i / 10) + 4.0f;
        const Vector3 size{2.0f + static_cast<float>(i % 4), 1.0f + static_cast<float>(i % 3),
                           2.0f + static_cast<float>((i * 7) % 5)};
        objects.push_back(Box("Block" + std::to_string(i), {x, size.y * 0.5f, z}, size,
                              static_cast<float>((i * 37) % 90), (i % 5) == 0));
    }
    for (int i = 0; i < kAgents; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kAgents;
        objects.push_back({{"name", "Agent" + std::to_string(i)},
                           {"position", {60 * std::cos(a), 0, 60 * std::sin(a)}},
                           {"components", json::array({{{"type", "NavAgent"}}})}});
    }
    return {{"objects", objects}};
}

// A running engine with the chapter loaded (the mesh is built by the load).
struct World {
    std::unique_ptr<engine::Engine> engine;
    std::vector<engine::NavAgent*> agents;

    World() {
        engine::RegisterPlatformTypes();
        engine::ProjectSettings settings;
        settings.scenes = {"Chapter"};
        auto content = std::make_shared<engine::Content>("/nonexistent-content", settings);
        content->AddFile("scenes/Chapter.json", ChapterScene());
        engine = std::make_unique<engine::Engine>(settings);
        engine->SetContent(content);
        engine->Scenes().LoadNow("Chapter");
        for (int i = 0; i < kAgents; ++i)
            agents.push_back(engine->ActiveScene()
                                 .Find("Agent" + std::to_string(i))
                                 ->GetComponent<engine::NavAgent>()
                                 .Get());
    }
    engine::NavigationSystem& Nav() { return engine->GetSystem<engine::NavigationSystem>(); }

    // Where agent i's quarry is at `frame`: circling the middle, one lap a minute.
    static Vector3 Target(int i, long frame) {
        const float a = 6.2831853f * (static_cast<float>(i) / kAgents + static_cast<float>(frame) / 3600.0f);
        return {45 * std::cos(a), 0, 45 * std::sin(a)};
    }
    // Staggered: about one agent re-paths per frame, each one every kRepathFrames.
    void Repath(long frame) {
        for (int i = 0; i < kAgents; ++i)
            if ((frame + i * 3) % kRepathFrames == 0) agents[static_cast<size_t>(i)]->SetDestination(Target(i, frame));
    }
};

// The agents' share of a frame: the due re-paths plus one motion step of all 20.
void BM_AgentsFrame(benchmark::State& state) {
    World w;
    long frame = 0;
    for (; frame < 120; ++frame) {
        w.Repath(frame);
        w.Nav().Animate(kDt);
    }
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        w.Repath(frame);
        w.Nav().Animate(kDt);
        ++frame;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

// A whole engine frame of the chapter (physics of 101 static colliders included).
void BM_EngineFrame(benchmark::State& state) {
    World w;
    long frame = 0;
    for (; frame < 120; ++frame) {
        w.Repath(frame);
        w.engine->Frame(kDt);
    }
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        w.Repath(frame);
        w.engine->Frame(kDt);
        ++frame;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

// One path query between two points across the chapter.
void BM_FindPath(benchmark::State& state) {
    World w;
    std::vector<Vector3> corners;
    corners.reserve(256);
    long i = 0;
    size_t cornerSum = 0, found = 0;
    for (auto _ : state) {
        const Vector3 from = World::Target(0, i * 97);
        const Vector3 to{-from.x * 2.0f, 0, -from.z * 2.0f};
        found += w.Nav().FindPath(from, to, corners) ? 1 : 0;
        cornerSum += corners.size();
        ++i;
    }
    state.counters["corners"] = static_cast<double>(cornerSum) / static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// The build runs its tiles on all cores: "cpu_ms" is the processor time of all its threads, which
// over the core count is what the build takes on an idle machine.
void BM_MeshBuild(benchmark::State& state) {
    World w;
    double cpuMs = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        w.Nav().Rebuild();
        cpuMs += 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }
    state.counters["polygons"] = w.Nav().PolygonCount();
    state.counters["build_ms"] = w.Nav().LastBuildMilliseconds();
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["cores"] = std::thread::hardware_concurrency();
}

BENCHMARK(BM_AgentsFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MeshBuild)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
