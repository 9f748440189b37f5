/*
 * Answers alpha, interactable and raycast queries by walking from an object up its ancestors and
 * combining the enabled groups it meets. The constructor and destructor keep a process-wide count
 * of groups, so the walk is skipped while none exist.
 */
#include "platform/ui/CanvasGroup.h"

#include <atomic>

#include "platform/Object.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Groups alive in the process, in any engine.
std::atomic<int> liveGroups{0};

// Calls fn for each enabled group from `object` up; fn returns false to stop early.
template <class F>
void ForEachGroup(const Object& object, F&& fn) {
    if (liveGroups.load(std::memory_order_relaxed) == 0) return;
    for (const Object* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (auto& g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!fn(*g)) return;
            // Only noted here, so the other groups on this same object are still asked before the
            // walk ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

CanvasGroup::CanvasGroup() { liveGroups.fetch_add(1, std::memory_order_relaxed); }

CanvasGroup::~CanvasGroup() { liveGroups.fetch_sub(1, std::memory_order_relaxed); }

float CanvasGroup::AlphaAt(const Object& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Alphas multiply: 0.5 here under a parent at 0.5 gives 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const Object& object) {
    bool ok = true;
    // The assignment doubles as the return value, so the first group that says false ends the
    // walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::RaycastsAt(const Object& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
