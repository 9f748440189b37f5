/*
 * Runs the frame's tweens in two passes over one list, then drops the dead ones. Kills leave their
 * entries in the list, and only Prune removes them, so indices stay valid while callbacks run.
 * Callbacks may append tweens, which is why the loops fix their count first and hold a shared
 * pointer to the current tween instead of a reference into the vector.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace engine {

TweenSystem& TweenSystem::Current() { return Engine::Current().GetSystem<TweenSystem>(); }

void TweenSystem::AdvanceTweens(float scaledDt, float realDt) {
    advancing_ = true;
    // Tweens made by callbacks during this pass wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        t->Prepare(t->IgnoresTimeScale() ? realDt : scaledDt);
    }
    // Stepping waits until every tween is prepared; in a single loop, a tween starting this frame
    // could read a value that an earlier one had just written.
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];  // kept alive through its own callbacks
        t->StepPrepared();
    }
    advancing_ = false;
    Prune();
}

void TweenSystem::OnSceneUnloaded() {
    for (auto& t : tweens_)
        if (!t->BindingsAlive()) t->MarkKilled();
    // During a pass the list must not shrink, since the loops index up to a count taken
    // beforehand; AdvanceTweens prunes at its end anyway.
    if (!advancing_) Prune();
}

void TweenSystem::Prune() {
    // Nested tweens belong to their sequence from the moment they were added.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->parent_ || !t->BindingsAlive(); });
}

// With three tweens listed, a completion that starts a fourth leaves n at 3, so the new one
// survives and is not counted.
int TweenSystem::KillAll(bool complete) {
    int count = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        // A nested child stays listed until the next prune, so it is skipped here: a sequence is
        // killed as a whole and adds one.
        if (t->parent_ || !t->IsActive()) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

int TweenSystem::KillBound(HandleId id, bool byObject, bool complete) {
    int count = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        // Children are reached through their sequence; visiting them here as well would handle
        // them twice.
        if (!t->parent_) count += t->KillBound(id, byObject, complete);
    }
    return count;
}

int TweenSystem::Kill(const Object& target, bool complete) { return KillBound(target.Handle(), true, complete); }
int TweenSystem::Kill(const Component& target, bool complete) { return KillBound(target.Handle(), false, complete); }

// Paused tweens count as bound, and so do finished ones kept with auto-kill off, because the test
// is IsActive and not IsPlaying.
bool TweenSystem::AnyBound(HandleId id, bool byObject) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
        return !t->parent_ && t->IsActive() && t->Matches(id, byObject);
    });
}

bool TweenSystem::IsTweening(const Object& target) const { return AnyBound(target.Handle(), true); }
bool TweenSystem::IsTweening(const Component& target) const { return AnyBound(target.Handle(), false); }

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const std::shared_ptr<Tween>& t) { return !t->parent_ && t->IsActive(); }));
}

}  // namespace engine
