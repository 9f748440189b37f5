/*
 * Drives one frame of the world and carries objects and their behaviours through creation,
 * enabling, starting, disabling and destruction. Changes of active state go through
 * OnActiveChanged, which sorts the affected objects and hands them to Activate or Deactivate; a
 * behaviour enters the per-frame lists only once its OnStart has run, and leaves them when
 * disabled. Callbacks may create, toggle or destroy things at any moment, so lists defer
 * insertions while they run, weak references are checked again before each callback, and
 * destruction waits in queues until FinishFrame. Scene changes come last, after those queues are
 * empty.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace engine {

namespace {
// Head of a chain linked through previous_: a new engine covers the one before it and its
// destructor uncovers that one again, so nested engines must be destroyed in reverse order.
Engine* current = nullptr;

// Bits of a behaviour's listMask_, one for each list it stands in; a behaviour in the update and
// late lists has 1 | 4 = 5.
enum ListBit : uint8_t { kUpdate = 1, kFixed = 2, kLate = 4 };

// Lower execution order first, then the older behaviour: (-10, 7) comes before (0, 3), and (0, 3)
// before (0, 7).
bool KeyLess(int ao, uint64_t as, int bo, uint64_t bs) { return ao < bo || (ao == bo && as < bs); }
}  // namespace

// --- ordered per-frame lists -------------------------------------------------------------

void Engine::OrderedList::Insert(Behaviour& b) {
    ListEntry e{b.ExecutionOrder(), b.CreationSeq(), &b};
    // Run walks entries_ by index, so an insertion now could shift entries and make it visit one
    // twice. The newcomer waits in pending_ and first runs in the next Run.
    if (running_) {
        pending_.push_back(e);
        return;
    }
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), e, [](const ListEntry& x, const ListEntry& y) {
        return KeyLess(x.order, x.seq, y.order, y.seq);
    });
    entries_.insert(pos, e);
    ++live_;
}

// Must not be called during Run, whose index would then skip entries. Erasing keeps the sort order
// that the binary searches need.
void Engine::OrderedList::Compact() {
    std::erase_if(entries_, [](const ListEntry& e) { return e.behaviour == nullptr; });
    holes_ = 0;
}

// Leaves a hole instead of erasing, so it may be called from inside a callback of the running
// list. The hole keeps its order and seq, so the list stays sorted. The search relies on the
// behaviour having the same execution order as when it was inserted.
void Engine::OrderedList::Remove(Behaviour& b) {
    // A behaviour that joined and left during the same Run exists only here; without this the
    // flush at the end of Run would insert it after all.
    std::erase_if(pending_, [&](const ListEntry& e) { return e.behaviour == &b; });
    ListEntry key{b.ExecutionOrder(), b.CreationSeq(), &b};
    auto pos = std::lower_bound(entries_.begin(), entries_.end(), key, [](const ListEntry& x, const ListEntry& y) {
        return KeyLess(x.order, x.seq, y.order, y.seq);
    });
    // Past the places it left earlier (same key, no behaviour) to where it stands now.
    while (pos != entries_.end() && pos->seq == key.seq && pos->behaviour != &b) ++pos;
    if (pos == entries_.end() || pos->behaviour != &b) return;
    pos->behaviour = nullptr;
    --live_;
    ++holes_;
    // Compacts only when more than half the entries are holes, which keeps removal cheap on
    // average: 3 holes in 5 entries trigger it (6 > 5), 2 in 4 do not (4 > 4).
    if (!running_ && holes_ * 2 > entries_.size()) Compact();
}

template <class F>
void Engine::OrderedList::Run(F&& fn) {
    running_ = true;
    // The size cannot change during the loop, and an entry removed by an earlier callback reads as
    // null and is skipped.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (Behaviour* b = entries_[i].behaviour) fn(*b);
    // Has to be cleared before the flush below, or Insert would push back into pending_ while it
    // is being iterated.
    running_ = false;
    if (holes_) Compact();  // keeps the order
    if (!pending_.empty()) {
        for (auto& e : pending_) Insert(*e.behaviour);
        pending_.clear();
    }
}

// --- engine ------------------------------------------------------------------------------

Engine::Engine(ProjectSettings settings) : settings_(std::move(settings)) {
    previous_ = current;
    current = this;
    Time::Reset();
    Time::SetFixedDeltaTime(settings_.fixedTimestep);
    // The registry is process-wide: clear what an earlier engine's settings left there.
    for (TypeInfo* type : Registry::Global().All()) type->executionOrder = 0;
    for (auto& [type, order] : settings_.executionOrder) Registry::Global().SetExecutionOrder(type, order);
    scene_ = std::make_unique<Scene>("Untitled");
    sceneManager_ = std::make_unique<SceneManager>(*this);
}

// Both scenes are torn down before either is freed, so a callback in one can still reach objects
// in the other.
Engine::~Engine() {
    // Tear the world down with callbacks, so components can let go of what they hold.
    for (auto& root : scene_->roots_) TearDown(*root);
    for (auto& root : kept_.roots_) TearDown(*root);
    scene_->roots_.clear();
    kept_.roots_.clear();
    // The plain pointers go before the systems they may point to; the owned systems are then
    // destroyed last added first.
    systems_.clear();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();
    current = previous_;
}

Engine& Engine::Current() {
    if (!current) throw EngineError("no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::SetContent(std::shared_ptr<Content> content) { content_ = std::move(content); }

void Engine::AddSystem(System* system) { systems_.push_back(system); }
void Engine::RemoveSystem(System* system) { std::erase(systems_, system); }

size_t Engine::LiveBehaviourCount(int list) const {
    // 0 is the update list, 1 the fixed list, and any other value the late list.
    return list == 0 ? updates_.Size() : list == 1 ? fixedUpdates_.Size() : lateUpdates_.Size();
}

Object& Engine::CreateObject(std::string name, Object* parent) {
    return Adopt(std::make_unique<Object>(std::move(name)), parent ? *parent->GetScene() : *scene_, parent);
}

void Engine::MarkLive(Object& o, Scene* scene) {
    o.live_ = true;
    o.scene_ = scene;
    for (auto& c : o.children_) MarkLive(*c, scene);
}

// Takes ownership and brings the tree to life before returning: for an active tree OnCreate and
// OnEnable have already run, while OnStart waits for RunPendingStarts. With a parent, `scene` is
// ignored and the parent's scene is used.
Object& Engine::Adopt(std::unique_ptr<Object> root, Scene& scene, Object* parent) {
    Object& ref = *root;
    if (parent) {
        ref.transform_.parent_ = &parent->transform_;
        parent->children_.push_back(std::move(root));
        MarkLive(ref, parent->scene_);
    } else {
        ref.transform_.parent_ = nullptr;
        scene.roots_.push_back(std::move(root));
        MarkLive(ref, &scene);
    }
    ref.transform_.Touch();
    // Needs the links and live_ set above: it returns at once for an object that is not live, and
    // it reads the parent's active state.
    OnActiveChanged(ref);
    return ref;
}

// Objects in kept_ are not touched. The old scene is freed only at the assignment to scene_, after
// its callbacks have run and the systems have been told.
void Engine::ReplaceScene(std::unique_ptr<Scene> next, std::vector<std::unique_ptr<Object>> roots) {
    for (auto& root : scene_->roots_) TearDown(*root);
    ForEachSystem([&](System* s) { s->OnSceneUnloaded(); });
    scene_ = std::move(next);
    std::vector<Object*> activated;
    for (auto& root : roots) {
        Object& ref = *root;
        ref.transform_.parent_ = nullptr;
        scene_->roots_.push_back(std::move(root));
        MarkLive(ref, scene_.get());
    }
    // One batch for the whole scene: every OnCreate runs before any OnEnable.
    for (auto& root : scene_->roots_) {
        std::vector<Object*> tree;
        CollectTree(*root, tree, false);
        for (Object* o : tree) {
            bool parentActive = !o->Parent() || o->Parent()->activeInHierarchy_;
            // CollectTree lists parents before children, so the parent's flag is already up to
            // date here.
            o->activeInHierarchy_ = parentActive && o->activeSelf_;
            if (o->activeInHierarchy_) activated.push_back(o);
        }
    }
    Activate(activated);
}

void Engine::CollectTree(Object& root, std::vector<Object*>& out, bool onlyActive) {
    // An inactive object cannot have active descendants, so the whole branch can be skipped.
    if (onlyActive && !root.activeInHierarchy_) return;
    out.push_back(&root);
    for (auto& c : root.children_) CollectTree(*c, out, onlyActive);
}

void Engine::SortByExecution(std::vector<Behaviour*>& list) {
    // Creation numbers are unique, so the order is total: a plain sort needs no buffer.
    std::sort(list.begin(), list.end(), [](const Behaviour* a, const Behaviour* b) {
        return KeyLess(a->ExecutionOrder(), a->CreationSeq(), b->ExecutionOrder(), b->CreationSeq());
    });
}

// Gives each nested activation its own set of buffers, reused between calls to avoid allocation.
// OnActiveChanged may hold slot 0 and Activate slot 1 when an OnCreate activates another object,
// which then takes slot 2. The sets sit behind unique_ptr, so growing scratch_ does not move those
// in use.
Engine::ScratchLease::ScratchLease(Engine& engine)
    : engine_(engine),
      scratch_([&]() -> ActivationScratch& {
          if (engine.scratchDepth_ == engine.scratch_.size())
              engine.scratch_.push_back(std::make_unique<ActivationScratch>());
          ActivationScratch& s = *engine.scratch_[engine.scratchDepth_++];
          s.tree.clear();
          s.activated.clear();
          s.deactivated.clear();
          s.batch.clear();
          s.plain.clear();
          s.refs.clear();
          return s;
      }()) {}

// Recomputes the active state of a whole tree and reports only the objects whose state changed. If
// a parent is switched off, a child that was on is deactivated with it, while a child already off
// by itself is left alone.
void Engine::OnActiveChanged(Object& object) {
    if (!object.live_) return;
    ScratchLease scratch(*this);
    std::vector<Object*>& tree = scratch->tree;
    CollectTree(object, tree, false);
    std::vector<Object*>& activated = scratch->activated;
    std::vector<Object*>& deactivated = scratch->deactivated;
    for (Object* o : tree) {
        bool parentActive = !o->Parent() || o->Parent()->activeInHierarchy_;
        bool now = parentActive && o->activeSelf_;
        if (now == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = now;
        (now ? activated : deactivated).push_back(o);
    }
    if (!deactivated.empty()) Deactivate(deactivated);
    if (!activated.empty()) Activate(activated);
}

// Works in two passes over the whole batch, OnCreate and then OnEnable, each in execution order,
// so an OnEnable can count on the others in the batch having been created. Behaviours that are not
// enabled get OnCreate too, but no OnEnable.
void Engine::Activate(std::vector<Object*>& objects) {
    ScratchLease scratch(*this);
    std::vector<Behaviour*>& batch = scratch->batch;
    std::vector<Component*>& plain = scratch->plain;
    for (Object* o : objects)
        for (auto& c : o->components_)
            if (!c->created_) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                    batch.push_back(b);
                else
                    plain.push_back(c.get());
            }
    for (Component* c : plain) c->created_ = true;
    SortByExecution(batch);
    std::vector<Ref<Behaviour>>& refs = scratch->refs;
    refs.assign(batch.begin(), batch.end());
    for (auto& r : refs) {
        Behaviour* b = r.Get();
        // An earlier OnCreate may have destroyed, created or deactivated this one. If its object
        // is inactive now, created_ stays false and OnCreate comes with a later activation.
        if (!b || b->created_ || !b->GetObject().activeInHierarchy_) continue;
        // Set before the callback, so that an activation nested inside OnCreate does not call it a
        // second time.
        b->created_ = true;
        Guard(b, "OnCreate", [&] { b->OnCreate(); });
    }
    // Collected afresh, because the OnCreate calls may have added components or changed enabled_.
    batch.clear();
    for (Object* o : objects)
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled_ && !b->enabledLive_)
                batch.push_back(b);
    SortByExecution(batch);
    refs.assign(batch.begin(), batch.end());
    for (auto& r : refs) {
        Behaviour* b = r.Get();
        if (!b || !b->enabled_ || b->enabledLive_ || !b->GetObject().activeInHierarchy_) continue;
        if (!b->created_) {  // activated again by an OnCreate before its own turn
            b->created_ = true;
            Guard(b, "OnCreate", [&] { b->OnCreate(); });
            if (!r || !b->enabled_ || b->enabledLive_ || !b->GetObject().activeInHierarchy_) continue;
        }
        EnableBehaviour(*b);
    }
}

void Engine::Deactivate(std::vector<Object*>& objects) {
    ScratchLease scratch(*this);
    // Holds disabled behaviours as well: they get no OnDisable, but their routines still have to
    // stop.
    std::vector<Ref<Behaviour>>& refs = scratch->refs;
    for (Object* o : objects)
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) refs.emplace_back(b);
    for (auto& r : refs) {
        Behaviour* b = r.Get();
        if (!b) continue;
        if (b->enabledLive_) DisableBehaviour(*b);
        // Deactivation stops routines; a disabled component keeps them.
        if (!b->GetObject().activeInHierarchy_) routines_.StopAll(*b);
    }
}

void Engine::EnableBehaviour(Behaviour& b) {
    // Set first, so that an OnEnable which disables its own behaviour goes through
    // DisableBehaviour; the check after the callback then sees the cleared flag and stops.
    b.enabledLive_ = true;
    Ref<Behaviour> alive(&b);
    Guard(&b, "OnEnable", [&] { b.OnEnable(); });
    if (!alive || !b.enabledLive_) return;
    if (!b.started_) {
        // Keeps a behaviour that is disabled and enabled again before its OnStart from being
        // queued twice.
        if (!b.startQueued_) {
            b.startQueued_ = true;
            pendingStarts_.push_back(&b);
        }
        return;
    }
    JoinLists(b);
}

// The mask makes repeated calls harmless, and a type without a given callback never enters that
// list.
void Engine::JoinLists(Behaviour& b) {
    const TypeInfo& t = b.Type();
    if (t.hasUpdate && !(b.listMask_ & kUpdate)) updates_.Insert(b), b.listMask_ |= kUpdate;
    if (t.hasFixedUpdate && !(b.listMask_ & kFixed)) fixedUpdates_.Insert(b), b.listMask_ |= kFixed;
    if (t.hasLateUpdate && !(b.listMask_ & kLate)) lateUpdates_.Insert(b), b.listMask_ |= kLate;
}

void Engine::DisableBehaviour(Behaviour& b) {
    // The flag, lists and mask are all cleared before OnDisable runs, so enabling the behaviour
    // again from inside the callback starts from a consistent state.
    b.enabledLive_ = false;
    if (b.listMask_ & kUpdate) updates_.Remove(b);
    if (b.listMask_ & kFixed) fixedUpdates_.Remove(b);
    if (b.listMask_ & kLate) lateUpdates_.Remove(b);
    b.listMask_ = 0;
    Guard(&b, "OnDisable", [&] { b.OnDisable(); });
}

void Engine::OnEnabledChanged(Behaviour& b) {
    if (!b.GetObject().activeInHierarchy_) return;
    if (b.enabled_ && !b.enabledLive_) {
        if (!b.created_) {
            b.created_ = true;
            Guard(&b, "OnCreate", [&] { b.OnCreate(); });
        }
        // Checked again because OnCreate may have changed enabled_ or already caused the enabling.
        if (b.enabled_ && !b.enabledLive_) EnableBehaviour(b);
    } else if (!b.enabled_ && b.enabledLive_) {
        DisableBehaviour(b);
    }
}

void Engine::OnComponentAdded(Component& c) {
    // On an inactive object nothing happens yet; Activate finds the component through its unset
    // created_ flag later.
    if (!c.object_->activeInHierarchy_) return;
    auto* b = dynamic_cast<Behaviour*>(&c);
    c.created_ = true;
    if (!b) return;
    Ref<Behaviour> alive(b);
    Guard(b, "OnCreate", [&] { b->OnCreate(); });
    if (alive && b->enabled_ && !b->enabledLive_ && b->GetObject().activeInHierarchy_) EnableBehaviour(*b);
}

void Engine::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        // Behaviours enabled by an OnStart land in the emptied pendingStarts_ and get their own
        // sorted round in this same call, so they too start before the physics steps and updates
        // of the frame.
        scratchBehaviours_.swap(pendingStarts_);
        SortByExecution(scratchBehaviours_);
        for (size_t i = 0; i < scratchBehaviours_.size(); ++i) {
            Behaviour* b = scratchBehaviours_[i];
            if (!b) continue;
            b->startQueued_ = false;
            // One disabled since it was queued is dropped here; with startQueued_ cleared, its
            // next enabling queues it again.
            if (!b->enabledLive_ || b->started_) continue;
            b->started_ = true;
            Ref<Behaviour> alive(b);
            Guard(b, "OnStart", [&] { b->OnStart(); });
            if (!alive) continue;
            if (b->enabledLive_) JoinLists(*b);
        }
        scratchBehaviours_.clear();
    }
}

// Spends scaled time in fixed steps and carries the rest over: with a step of 0.02, a frame of
// 0.05 runs two steps and leaves about 0.01. A time scale of 0 adds nothing to the accumulator.
void Engine::RunPhysicsSteps() {
    const float step = Time::FixedDeltaTime();
    physicsAccumulator_ += Time::delta_;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum just short of a full one.
    while (physicsAccumulator_ + 1e-9 >= step && steps < settings_.maxPhysicsStepsPerFrame) {
        Time::inFixedStep_ = true;
        fixedUpdates_.Run([](Behaviour& b) { Guard(&b, "OnFixedUpdate", [&] { b.OnFixedUpdate(); }); });
        routines_.RunFixedPass();
        ForEachSystem([&](System* s) { Guard("physics step", [&] { s->PhysicsStep(step); }); });
        Time::inFixedStep_ = false;
        physicsAccumulator_ -= step;
        ++steps;
    }
    // A long frame drops the steps beyond the cap instead of falling further behind.
    if (steps == settings_.maxPhysicsStepsPerFrame && physicsAccumulator_ > step) physicsAccumulator_ = 0;
}

// The order of phases is what behaviours rely on: starts come before physics, physics before
// updates, and late updates see the results of animation and tweens. A delayed call scheduled in
// OnUpdate does not run in the RunDue that follows, since that skips calls made in the current
// frame.
void Engine::Frame(float dt) {
    if (dt < 0) dt = 0;
    inFrame_ = true;
    ++Time::frameCount_;
    Time::unscaledDelta_ = dt;
    Time::unscaledTime_ += dt;
    // With a dt of 0.1 and a time scale of 0.5 the scaled delta is 0.05; the unscaled clock still
    // advances by 0.1.
    Time::delta_ = static_cast<double>(dt) * Time::timeScale_;
    Time::time_ += Time::delta_;

    ForEachSystem([&](System* s) { Guard("input", [&] { s->BeginFrame(dt); }); });
    ForEachSystem([&](System* s) { Guard("service pump", [&] { s->ServicePump(dt); }); });
    RunPendingStarts();
    RunPhysicsSteps();
    updates_.Run([](Behaviour& b) { Guard(&b, "OnUpdate", [&] { b.OnUpdate(); }); });
    delayed_.RunDue();
    routines_.RunFramePass();
    const float scaled = static_cast<float>(Time::delta_);
    ForEachSystem([&](System* s) { Guard("animation", [&] { s->Animate(scaled); }); });
    ForEachSystem([&](System* s) { Guard("tweens", [&] { s->AdvanceTweens(scaled, dt); }); });
    lateUpdates_.Run([](Behaviour& b) { Guard(&b, "OnLateUpdate", [&] { b.OnLateUpdate(); }); });
    routines_.RunEndOfFramePass();
    ForEachSystem([&](System* s) { Guard("end of frame", [&] { s->EndFrame(); }); });
    FinishFrame();
    inFrame_ = false;
}

void Engine::FinishFrame() {
    // Loops because OnDestroy may queue further objects or components. Each queue is swapped out
    // first, so it can grow while its old contents are processed.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Children queued with their parent go with it.
        std::vector<Ref<Object>> objects;
        objects.swap(destroyQueue_);
        for (auto& r : objects)
            if (Object* o = r.Get()) DestroyNow(*o);
        // Components come after objects; one that went with its object has a dead reference by now
        // and is skipped.
        std::vector<Ref<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& r : comps)
            if (Component* c = r.Get()) DestroyComponentNow(*c);
    }
    sceneManager_->ActivatePending();
    Prefs::SaveIfDirty();
}

void Engine::Destroy(Object& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    // An object that is not live is only marked, because no scene owns it yet.
    if (!object.live_) return;
    destroyQueue_.push_back(&object);
}

// Queuing the same component twice does no harm: the second reference is dead once the first has
// been handled.
void Engine::Destroy(Component& component) { componentDestroyQueue_.push_back(&component); }

// Runs the closing callbacks but frees nothing; the caller drops the tree afterwards. Every
// OnDisable in the tree comes before the first OnDestroy, and OnDestroy goes only to behaviours
// whose OnCreate was run.
void Engine::TearDown(Object& object) {
    std::vector<Object*> tree;
    CollectTree(object, tree, false);
    std::vector<Ref<Behaviour>> refs;
    for (Object* o : tree)
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) refs.emplace_back(b);
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->enabledLive_) DisableBehaviour(*b);
    bool unqueued = false;
    for (auto& r : refs)
        if (Behaviour* b = r.Get()) {
            routines_.StopAll(*b);
            delayed_.Cancel(*b, {});
            if (b->startQueued_) {
                b->startQueued_ = false;
                unqueued = true;
            }
            if (b->created_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    // One pass for the whole tree: what is queued is exactly what still has its flag.
    if (unqueued) std::erase_if(pendingStarts_, [](const Behaviour* b) { return !b->startQueued_; });
    // Systems hear of plain components as well as behaviours, while the memory is still valid, so
    // they can drop their pointers.
    for (Object* o : tree) {
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_)
            ForEachSystem([&](System* s) { s->OnComponentDestroyed(*c); });
    }
}

void Engine::DestroyNow(Object& object) {
    TearDown(object);
    auto& container = object.Container();
    auto it = std::find_if(container.begin(), container.end(), [&](auto& p) { return p.get() == &object; });
    // Erasing the owning pointer frees the object and its children; `object` must not be used
    // after this.
    if (it != container.end()) container.erase(it);
}

// Follows the same callback order as TearDown for a single component, then frees it, while its
// object lives on.
void Engine::DestroyComponentNow(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->enabledLive_) DisableBehaviour(*b);
        routines_.StopAll(*b);
        delayed_.Cancel(*b, {});
        std::erase(pendingStarts_, b);
        if (b->created_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    ForEachSystem([&](System* s) { s->OnComponentDestroyed(c); });
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// Moves ownership of a root to kept_, which ReplaceScene does not tear down. No callbacks run,
// since the active state does not change.
void Engine::KeepAcrossScenes(Object& object) {
    if (object.Parent()) {
        Log::Warning("KeepAcrossScenes only works for root objects: '" + object.Path() + "' stays in its scene");
        return;
    }
    Scene* from = object.scene_;
    if (from == &kept_) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == &object; });
    if (it == from->roots_.end()) return;
    std::unique_ptr<Object> owned = std::move(*it);
    from->roots_.erase(it);
    kept_.roots_.push_back(std::move(owned));
    object.SetSceneRecursive(&kept_);
}

void Engine::SendApplicationPause(bool paused) {
    // Gathers the receivers before calling any of them, as a callback may add or remove objects in
    // the lists being walked.
    std::vector<Ref<Behaviour>> refs;
    for (Scene* s : {&kept_, scene_.get()})
        for (auto& root : s->roots_) {
            std::vector<Object*> tree;
            CollectTree(*root, tree, true);
            for (Object* o : tree)
                for (auto& c : o->components_)
                    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabledLive_) refs.emplace_back(b);
        }
    for (auto& r : refs)
        if (Behaviour* b = r.Get()) Guard(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
}

}  // namespace engine
