/*
 * Keeps a locked list of handlers under rising ids, and makes a stick that treats a press as its
 * first drag.
 */
#include "core/controls/FixedJoystick.h"

#include <algorithm>

#include "platform/FieldTraits.h"

namespace game {

int StickEvent::Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back({nextId_, std::move(handler)});
    return nextId_++;
}

void StickEvent::Remove(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void StickEvent::Raise() const {
    std::vector<Entry> copy;
    {
        std::lock_guard lock(mutex_);
        // Handlers run after the lock is released, because one that calls Add or Remove would
        // otherwise lock the same mutex twice. A handler removed during the pass still runs from
        // the copy.
        copy = handlers_;
    }
    for (const Entry& e : copy)
        if (e.fn) e.fn();
}

void FixedJoystick::Describe(engine::TypeBuilder<FixedJoystick>& t) { t.Field("forward", &FixedJoystick::forward); }

void FixedJoystick::OnPointerDown(engine::PointerEventData& e) {
    // The base only takes hold of the finger; a fixed stick moves with the press itself.
    engine::Joystick::OnPointerDown(e);
    OnDrag(e);
}

void FixedJoystick::OnPointerUp(engine::PointerEventData&) { Release(); }

}  // namespace game
