#pragma once
// What the road benchmarks share: the road scene of tests/data/mainroad on the bundled rig, with
// extra static boxes scattered round the start, loaded into an engine of its own; and the timed
// loop that counts the heap allocations per frame once the scene runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/services/PhoneServices.h"
#include "tests/e2e/MainRoadRig.h"

namespace road_bench {

inline const std::filesystem::path kData = std::filesystem::path(GAME_TEST_DATA) / "mainroad";
inline constexpr float kDt = 1.0f / 60.0f;

// `count` boxes of 1 to 3 m on a ring `inner` to `inner + width` m round the start, on the
// ground and default layers.
inline nlohmann::json ScatteredBoxes(int count, float inner, float width) {
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    nlohmann::json boxes = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const float angle = next() * 6.2831853f;
        const float distance = inner + next() * width;
        const float size = 1 + next() * 2;
        boxes.push_back({{"name", "Box" + std::to_string(i)},
                         {"layer", i % 2 ? "Ground" : "Default"},
                         {"position", {distance * std::cos(angle), size * 0.5f, distance * std::sin(angle)}},
                         {"components", {{{"type", "BoxCollider"}, {"size", {size, size, size}}}}}});
    }
    return boxes;
}

// A road scene running in an engine of its own; the error lines it logs are counted (the ads
// facade's consent progress lines, error level on purpose, are not) and the first few printed.
class Road {
public:
    // Loads `scene` with `extra` objects added; Loaded() says whether it did.
    Road(const std::string& scene, const nlohmann::json& extra)
        : sink_(engine::Log::AddSink([this](const engine::LogLine& line) { Count(line); })) {
        main_road::RegisterTypes();
        const engine::ProjectSettings settings = main_road::Settings(kData);
        auto content = std::make_shared<engine::Content>("/nonexistent-content", settings);
        main_road::AddChapterContent(*content, kData);
        nlohmann::json objects = content->ReadJson("scenes/" + scene + ".json");
        for (const nlohmann::json& o : extra) objects["objects"].push_back(o);
        content->AddFile("scenes/" + scene + ".json", objects);
        world_ = std::make_unique<engine::Engine>(settings);
        world_->SetContent(content);
        // The services were made before this content existed: give them its settings.
        engine::PhoneServices::Current().LoadSettings(main_road::ReadJson(kData / "settings/services.json"));
        loaded_ = world_->Scenes().LoadNow(scene);
        if (loaded_) world_->Frame(kDt);
    }
    ~Road() {
        world_.reset();
        engine::Log::RemoveSink(sink_);
    }
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    bool Loaded() const { return loaded_; }
    engine::Engine& World() { return *world_; }
    engine::Scene& Scene() { return world_->ActiveScene(); }
    int Errors() const { return errors_; }

    // Runs `warmUp` frames, then one frame per iteration, each after `beforeFrame`; reports the
    // heap allocations per timed frame and fails the run when the scene logged errors.
    void Measure(benchmark::State& state, int warmUp, const std::function<void()>& beforeFrame) {
        for (int i = 0; i < warmUp; ++i) {
            beforeFrame();
            world_->Frame(kDt);
        }
        const uint64_t before = bench::AllocationCount();
        for (auto _ : state) {
            beforeFrame();
            world_->Frame(kDt);
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
        if (errors_ > 0) state.SkipWithError("the scene logged errors");
    }

private:
    void Count(const engine::LogLine& line) {
        if (line.level != engine::LogLevel::Error) return;
        if (line.text.starts_with("CMP: START") || line.text.starts_with("CMPString: ")) return;
        if (++errors_ <= 3) std::fprintf(stderr, "%s\n", line.text.c_str());
    }

    int errors_ = 0;
    int sink_;
    bool loaded_ = false;
    std::unique_ptr<engine::Engine> world_;
};

}  // namespace road_bench
