// 1,000 sound requests per second of game time through the sound-cue controller, as the audio
// manager makes them (one name, default settings), on 0.3 s clips: once warm, the pool and the
// cue list must not grow and a request must not allocate. The audio trace feeds a listener and
// keeps no entries, as in the runner.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/types/AudioTypes.h"
#include "audio/sonexa/ObjectPool.h"
#include "audio/sonexa/SoundController.h"
#include "bench/AllocationCounter.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"

namespace {

using nlohmann::json;

constexpr float kDt = 1.0f / 60.0f;
// At 60 frames a second this is 16 or 17 requests a frame.
constexpr double kRequestsPerSecond = 1000;

// Builds all the content in memory, as the root folder is not meant to exist. The files refer to
// each other by name: the scene's controller to the Sounds asset and the SoundObject template,
// each sound item to a clip of the catalogue. A renamed entry must change in both places.
std::shared_ptr<engine::Content> MakeContent(const engine::ProjectSettings& settings) {
    auto content = std::make_shared<engine::Content>("/nonexistent-content", settings);
    // The requests in BM_SoundRequests use the same four names; one missing here would have no
    // sound item to play.
    const char* names[] = {"click", "jump", "pickup", "footstep"};
    json clips = json::array(), items = json::array();
    for (const char* n : names) {
        // At 1,000 requests a second, 0.3 s clips played in full overlap about 300 at a time,
        // which sets the pool's working size.
        clips.push_back({{"name", n}, {"length", 0.3}});
        items.push_back({{"name", n}, {"clips", {n}}});
    }
    content->AddFile("audio/catalogue.json", {{"clips", clips}});
    content->AddFile("assets/Sounds.json",
                     {{"type", "SoundControllerData"}, {"items", {{{"name", "sfx"}, {"soundItems", items}}}}});
    // With playOnAwake off, a new pool object stays silent until it is told to play.
    content->AddFile("templates/SoundObject.json",
                     {{"name", "SoundObject"},
                      {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}, {{"type", "SoundObject"}}}}});
    // Pool and controller sit on one object, and the benchmark fetches both from it.
    content->AddFile("scenes/Bench.json",
                     {{"objects",
                       {{{"name", "Sfx"},
                         {"components",
                          {{{"type", "ObjectPool"}},
                           {{"type", "SoundController"},
                            {"_database", "Sounds"},
                            {"_defaultTemplate", "SoundObject"}}}}}}}});
    return content;
}

void BM_SoundRequests(benchmark::State& state) {
    engine::RegisterPlatformTypes();
    engine::RegisterAudioTypes();
    game::RegisterAudioTypes();
    engine::ProjectSettings settings;
    settings.scenes = {"Bench"};
    engine::Engine world(settings);
    // The content must be in place before LoadNow, which reads the scene from it.
    world.SetContent(MakeContent(settings));
    if (!world.Scenes().LoadNow("Bench")) {
        state.SkipWithError("the bench scene did not load");
        return;
    }
    world.Frame(kDt);
    engine::Object* sfx = world.ActiveScene().Find("Sfx");
    Sonexa::SoundController& controller = *sfx->GetComponent<Sonexa::SoundController>();
    Sonexa::ObjectPool& pool = *sfx->GetComponent<Sonexa::ObjectPool>();
    engine::AudioTrace& trace = engine::AudioSystem::Current().Trace();
    // A kept list would grow with the requests, and its allocations would be counted as theirs.
    trace.SetKeepEntries(false);

    const std::string names[] = {"click", "jump", "pickup", "footstep"};
    Sonexa::PlaySoundSettings request;
    request.Init();
    // Carries the fraction of a request from frame to frame. 1000/60 is 16.67, so the first three
    // frames send 16, 17 and 17, which makes 50.
    double owed = 0;
    uint64_t requests = 0, failed = 0, playAllocs = 0;
    auto frame = [&] {
        owed += kRequestsPerSecond * kDt;
        for (; owed >= 1; owed -= 1) {
            // The name is set before the count is read, so any allocation by the assignment stays
            // out of the figure for Play.
            request.name = names[requests++ % 4];
            const uint64_t a0 = bench::AllocationCount();
            if (!controller.Play(request)) ++failed;
            playAllocs += bench::AllocationCount() - a0;
        }
        world.Frame(kDt);
    };
    // About 2,000 requests, over more than six clip lengths, so finished sounds have long been
    // making room for new ones.
    for (int i = 0; i < 120; ++i) frame();  // two seconds: the pool reaches its working size

    auto objects = [&] {
        size_t n = 0;
        for (const auto& p : pool.pools) n += p->pool().size();
        return n;
    };
    // These baselines are taken after the warm-up, so the growth figures cover the timed frames
    // alone.
    const size_t objectsBefore = objects();
    const size_t cuesBefore = controller.cueManager().Cues().size();
    const uint64_t requestsBefore = requests;
    uint64_t records = 0;
    // Added after the warm-up, so it counts only timed records, and before the allocation
    // baseline, so adding it is not counted.
    const int listener = trace.AddListener([&](const engine::AudioTraceEntry&) { ++records; });
    const uint64_t allocsBefore = bench::AllocationCount();
    // Only this counter restarts; failed keeps its count from the warm-up too, so a request
    // refused there still shows.
    playAllocs = 0;
    for (auto _ : state) frame();
    const uint64_t allocs = bench::AllocationCount() - allocsBefore;
    // The listener holds a reference to the local records, so it must be gone before the function
    // returns.
    trace.RemoveListener(listener);

    const double made = static_cast<double>(requests - requestsBefore);
    state.counters["pool objects"] = static_cast<double>(objects());
    state.counters["pool growth"] = static_cast<double>(objects() - objectsBefore);
    state.counters["cue growth"] = static_cast<double>(controller.cueManager().Cues().size() - cuesBefore);
    state.counters["failed"] = static_cast<double>(failed);
    // Covers the whole frame, the engine's update included; the next figure holds only what Play
    // itself allocates, so the difference lies outside Play.
    state.counters["allocs/request"] = static_cast<double>(allocs) / made;
    state.counters["allocs/request in Play"] = static_cast<double>(playAllocs) / made;
    state.counters["trace records/request"] = static_cast<double>(records) / made;
    // Switching one pooled object off and on (a despawn and the next hand-out), on its own.
    engine::Object& sample = *pool.pools.front()->pool().front().object;
    // Starting from the object's present state makes both calls real switches, one off and one on,
    // and leaves it as it was.
    const bool wasActive = sample.ActiveSelf();
    const uint64_t a0 = bench::AllocationCount();
    sample.SetActive(!wasActive);
    sample.SetActive(wasActive);
    const double perToggle = static_cast<double>(bench::AllocationCount() - a0);
    // The count is for the pair of switches, not for each.
    state.counters["engine allocs/off-on"] = perToggle;
    // The time includes the engine's frame as well as Play: 600 requests in 3 ms of frames give 5
    // us each.
    state.counters["ns/request"] =
        benchmark::Counter(made, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One iteration is one frame, so the time reported beside the counters is for its 16 or 17
// requests together.
BENCHMARK(BM_SoundRequests)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
