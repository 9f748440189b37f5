/*
 * Caches animator controllers by name and runs the animators and aim constraints each time Animate
 * is called. Track puts each animator or constraint into a list sorted by creation number; Animate
 * drops dead references, copies a list and works through the copy. Constraints are handled only
 * after the animator loop has finished, since they adjust the poses it produced.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/ScratchList.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/animation/MultiAimConstraint.h"

namespace engine {

AnimationSystem& AnimationSystem::Current() {
    return Engine::Current().GetSystem<AnimationSystem>();
}

AnimatorControllerPtr AnimationSystem::Controller(std::string_view name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    Content* content = Engine::Current().GetContent();
    const std::string file = std::string(kFolder) + std::string(name) + ".json";
    if (!content) throw ContentError(file + ": no content is loaded");
    AnimatorControllerPtr c = AnimatorController::Parse(content->ReadJson(file), std::string(name), file);
    // Stored only once parsing has succeeded, so a name whose read or parse throws is tried again
    // on the next call.
    controllers_.emplace(std::string(name), c);
    return c;
}

void AnimationSystem::Track(Animator& animator) {
    // Kept in creation order so a frame's animators always run in the same order.
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    Ref<Animator> ref(&animator);
    // The comparison dereferences entries, so dead references must be gone by now. With creation
    // numbers 3, 5 and 9 in the list, an animator numbered 7 goes between 5 and 9.
    auto pos = std::upper_bound(animators_.begin(), animators_.end(), animator.CreationSeq(),
                                [](uint64_t seq, const Ref<Animator>& r) { return seq < r->CreationSeq(); });
    animators_.insert(pos, ref);
}

void AnimationSystem::Track(MultiAimConstraint& constraint) {
    std::erase_if(constraints_, [](const Ref<MultiAimConstraint>& r) { return !r; });
    Ref<MultiAimConstraint> ref(&constraint);
    auto pos = std::upper_bound(constraints_.begin(), constraints_.end(), constraint.CreationSeq(),
                                [](uint64_t seq, const Ref<MultiAimConstraint>& r) { return seq < r->CreationSeq(); });
    constraints_.insert(pos, ref);
}

void AnimationSystem::Animate(float scaledDt) {
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    // A copy, as handlers may add or drop animators, in a reused buffer.
    ScratchList<Ref<Animator>> lease;
    std::vector<Ref<Animator>>& now = *lease;
    now.assign(animators_.begin(), animators_.end());
    for (auto& ref : now) {
        // Resolved afresh for each entry, since an animator advanced earlier in this loop may have
        // destroyed or disabled this one. One tracked during the loop is not in the copy and waits
        // for the next call.
        Animator* a = ref.Get();
        if (!a || !a->IsActiveAndEnabled()) continue;
        const float dt =
            a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : scaledDt;
        Guard(a, "animation", [&] { a->Advance(dt); });
    }
    if (constraints_.empty()) return;
    // Purged and copied after the animators have run, so a constraint their handlers destroyed is
    // dropped and one they added is applied in this same call.
    std::erase_if(constraints_, [](const Ref<MultiAimConstraint>& r) { return !r; });
    ScratchList<Ref<MultiAimConstraint>> constraintLease;
    std::vector<Ref<MultiAimConstraint>>& rigs = *constraintLease;
    rigs.assign(constraints_.begin(), constraints_.end());
    for (auto& ref : rigs) {
        MultiAimConstraint* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        Guard(c, "animation", [&] { c->Apply(); });
    }
}

}  // namespace engine
