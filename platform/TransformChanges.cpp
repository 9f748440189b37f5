/*
 * Keeps the list of changed transforms free of duplicates by storing each one's 1-based place in
 * the transform itself, so adding and removing need no search.
 */
#include "platform/TransformChanges.h"

namespace engine {

std::vector<Transform*>& TransformChanges::List() {
    // Never freed: a transform destroyed during exit may still look itself up.
    static auto* list = new std::vector<Transform*>;
    return *list;
}

std::vector<Transform*>& TransformChanges::Spare() {
    static auto* spare = new std::vector<Transform*>;
    return *spare;
}

void TransformChanges::Note(Transform& t) {
    if (t.changedSlot_) return;
    std::vector<Transform*>& list = List();
    list.push_back(&t);
    t.changedSlot_ = static_cast<uint32_t>(list.size());
}

void TransformChanges::NoteReparented(Transform& t) {
    t.reparented_ = true;
    Note(t);
}

void TransformChanges::Forget(Transform& t) {
    if (!t.changedSlot_) return;
    std::vector<Transform*>& list = List();
    const size_t at = t.changedSlot_ - 1;
    // The last entry fills the gap: removing place 2 of 4 moves the fourth transform to place 2.
    // When t is itself last, the next line rewrites its own slot, so clearing that slot must come
    // afterwards.
    list[at] = list.back();
    list[at]->changedSlot_ = static_cast<uint32_t>(at + 1);
    list.pop_back();
    t.changedSlot_ = 0;
}

}  // namespace engine
