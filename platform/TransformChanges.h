#pragma once
// The transforms written since the physics world last looked, each listed once however often it
// changed, so that mirroring poses costs what moved rather than what exists. One engine runs at a
// time, so one list serves it; a destroyed transform leaves the list with it.
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class TransformChanges {
public:
    static void Note(Transform& t);
    static void NoteReparented(Transform& t);
    static void Forget(Transform& t);
    static bool Empty() { return List().empty(); }

    // Hands each changed transform to `fn(transform, reparented)` and empties the list. `fn` may
    // write transforms (they are listed again for the next drain) but must not destroy any.
    template <class F>
    static void Drain(F&& fn);

private:
    static std::vector<Transform*>& List();
    static std::vector<Transform*>& Spare();
};

}  // namespace engine

#include "platform/Transform.h"

namespace engine {

template <class F>
void TransformChanges::Drain(F&& fn) {
    std::vector<Transform*>& batch = Spare();
    batch.swap(List());
    for (Transform* t : batch) {
        const bool reparented = t->reparented_;
        t->changedSlot_ = 0;
        t->reparented_ = false;
        fn(*t, reparented);
    }
    batch.clear();
}

}  // namespace engine
