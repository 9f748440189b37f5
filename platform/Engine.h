#pragma once
// The running world: scenes, the object lifecycle and the frame loop. One engine runs at a time
// (Engine::Current()); game code reaches it through the static facades (Time, SceneManager, ...).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DelayedCalls.h"
#include "platform/Object.h"
#include "platform/ProjectSettings.h"
#include "platform/RoutineScheduler.h"
#include "platform/Scene.h"
#include "platform/System.h"

namespace engine {

class Content;
class SceneManager;

class Engine {
public:
    explicit Engine(ProjectSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame of `dt` real seconds (scaled time advances by dt × time scale).
    void Frame(float dt);

    const ProjectSettings& Settings() const { return settings_; }
    void SetContent(std::shared_ptr<Content> content);
    Content* GetContent() const { return content_.get(); }
    // True while Frame runs, its end-of-frame work included.
    bool InFrame() const { return inFrame_; }

    Scene& ActiveScene() { return *scene_; }
    Scene& KeptScene() { return kept_; }

    // A new, empty object at the root of the active scene (or under `parent`), active and live.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Takes a tree that a loader built and brings it to life in `scene` (or under `parent`).
    Object& Adopt(std::unique_ptr<Object> root, Scene& scene, Object* parent = nullptr);
    // Replaces the active scene with `next` now: the old scene's objects are torn down first.
    void ReplaceScene(std::unique_ptr<Scene> next, std::vector<std::unique_ptr<Object>> roots);

    void Destroy(Object& object);
    void Destroy(Component& component);
    void KeepAcrossScenes(Object& object);

    void AddSystem(System* system);
    void RemoveSystem(System* system);
    // The engine's own instance of a subsystem, made on first use and destroyed with the engine
    // (after the scenes are torn down). Systems run each phase in the order they were made.
    template <class S>
    S& GetSystem();

    RoutineScheduler& Routines() { return routines_; }
    DelayedCalls& Delayed() { return delayed_; }
    SceneManager& Scenes() { return *sceneManager_; }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void SendApplicationPause(bool paused);

    // Called by Object and Behaviour when their state changes in a live scene.
    void OnActiveChanged(Object& object);
    void OnEnabledChanged(Behaviour& behaviour);
    void OnComponentAdded(Component& component);

    size_t LiveBehaviourCount(int list) const;

private:
    struct ListEntry {
        int order;
        uint64_t seq;
        Behaviour* behaviour;
    };
    // A per-frame callback list kept in execution order; safe to change while it runs.
    class OrderedList {
    public:
        void Insert(Behaviour& b);
        void Remove(Behaviour& b);
        template <class F>
        void Run(F&& fn);
        size_t Size() const { return live_ + pending_.size(); }

    private:
        // Removed entries keep their place (with no behaviour) until a run or until they are
        // half the list, so removing many behaviours costs no more than one pass.
        void Compact();

        std::vector<ListEntry> entries_;
        std::vector<ListEntry> pending_;
        size_t live_ = 0;
        bool running_ = false;
        size_t holes_ = 0;
    };

    void Activate(std::vector<Object*>& objects);
    void Deactivate(std::vector<Object*>& objects);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void JoinLists(Behaviour& b);
    // By index: a system made inside a phase (GetSystem) appends to the list being walked.
    template <class F>
    void ForEachSystem(F&& fn) {
        for (size_t i = 0; i < systems_.size(); ++i) fn(systems_[i]);
    }
    static void MarkLive(Object& o, Scene* scene);
    void RunPendingStarts();
    void RunPhysicsSteps();
    void FinishFrame();
    void DestroyNow(Object& object);
    void TearDown(Object& object);
    void DestroyComponentNow(Component& component);
    void CollectTree(Object& root, std::vector<Object*>& out, bool onlyActive);
    void SortByExecution(std::vector<Behaviour*>& list);

    ProjectSettings settings_;
    std::shared_ptr<Content> content_;
    std::unique_ptr<Scene> scene_;
    Scene kept_{"KeptAcrossScenes"};
    std::unique_ptr<SceneManager> sceneManager_;
    RoutineScheduler routines_;
    DelayedCalls delayed_;
    std::vector<System*> systems_;
    std::vector<std::pair<const void*, std::unique_ptr<System>>> ownedSystems_;

    OrderedList updates_, fixedUpdates_, lateUpdates_;
    std::vector<Behaviour*> pendingStarts_;
    // Refs: an entry may be freed with its parent, or by an earlier entry's OnDestroy.
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Behaviour*> scratchBehaviours_;
    // Reused buffers for activation changes, one set per nesting level (an OnEnable may switch
    // another object on), so pooled objects switching on and off allocate nothing.
    struct ActivationScratch {
        std::vector<Object*> tree, activated, deactivated;
        std::vector<Behaviour*> batch;
        std::vector<Component*> plain;
        std::vector<Ref<Behaviour>> refs;
    };
    class ScratchLease {
    public:
        explicit ScratchLease(Engine& engine);
        ~ScratchLease() { --engine_.scratchDepth_; }
        ScratchLease(const ScratchLease&) = delete;
        ScratchLease& operator=(const ScratchLease&) = delete;
        ActivationScratch& operator*() const { return scratch_; }
        ActivationScratch* operator->() const { return &scratch_; }

    private:
        Engine& engine_;
        ActivationScratch& scratch_;
    };
    std::vector<std::unique_ptr<ActivationScratch>> scratch_;
    size_t scratchDepth_ = 0;
    uint64_t nextSeq_ = 1;
    double physicsAccumulator_ = 0;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;
};

template <class S>
S& Engine::GetSystem() {
    static constexpr char key = 0;
    for (auto& [k, sys] : ownedSystems_)
        if (k == &key) return static_cast<S&>(*sys);
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    ownedSystems_.emplace_back(&key, std::move(owned));
    AddSystem(&ref);
    return ref;
}

}  // namespace engine
