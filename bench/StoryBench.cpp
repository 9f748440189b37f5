// The runner's story log on the bundled menu: one menu frame on its own, and the same frame with
// the story log reading the screen after it, as the runner does every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/Runner.h"
#include "app/StoryLog.h"
#include "bench/AllocationCounter.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"

namespace {

// A booted game sitting in its menu.
struct Menu {
    std::filesystem::path dataDir;
    std::shared_ptr<engine::Content> content;
    std::unique_ptr<engine::Engine> engine;
    app::StoryLog story;
    int sink = 0;

    Menu() {
        app::RegisterAllTypes();
        sink = engine::Log::AddSink([](const engine::LogLine&) {});
        dataDir = std::filesystem::temp_directory_path() / "story-bench";
        engine::Prefs::Open(dataDir);
        content = std::make_shared<engine::Content>(GAME_CONTENT_DIR);
        engine = std::make_unique<engine::Engine>(content->Settings());
        engine->SetContent(content);
        story.Boot();
        engine->Scenes().LoadNow(content->Settings().scenes.front());
        for (int i = 0; i < 60 * 30 && engine::SceneManager::ActiveSceneName() != "MainScene"; ++i) Frame(true);
        for (int i = 0; i < 120; ++i) Frame(true);  // the menu's fades and tweens settle
    }
    ~Menu() {
        engine.reset();
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        engine::Log::RemoveSink(sink);
    }
    void Frame(bool withStory) {
        engine->Frame(1.0f / 60.0f);
        if (withStory) story.AfterFrame();
    }
};

void MenuFrame(benchmark::State& state, bool withStory) {
    Menu menu;
    if (engine::SceneManager::ActiveSceneName() != "MainScene") {
        state.SkipWithError("the menu did not come up");
        return;
    }
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) menu.Frame(withStory);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_MenuFrame(benchmark::State& state) { MenuFrame(state, false); }
void BM_MenuFrameWithStoryLog(benchmark::State& state) { MenuFrame(state, true); }

BENCHMARK(BM_MenuFrame);
BENCHMARK(BM_MenuFrameWithStoryLog);

}  // namespace

BENCHMARK_MAIN();
