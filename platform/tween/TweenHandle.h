#pragma once
// What game code keeps of a tween: a checked weak handle that reads as empty once the tween has
// ended or was killed (or what it was bound to is gone). Every call on an empty handle is harmless.
#include <memory>

#include "platform/EngineError.h"
#include "platform/tween/Tween.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::nullptr_t) {}
    TweenHandle(Tween& tween) : tween_(tween.weak_from_this()) {}

    // The tween while it is active, else nullptr.
    Tween* Get() const {
        std::shared_ptr<Tween> t = tween_.lock();
        return t && t->IsActive() ? t.get() : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    // Throws MissingReferenceError on an empty handle, like a Ref.
    Tween* operator->() const {
        Tween* t = Get();
        if (!t) throw MissingReferenceError("missing reference: the tween has ended or was killed");
        return t;
    }

    bool IsActive() const { return Get() != nullptr; }
    bool IsPlaying() const {
        Tween* t = Get();
        return t && t->IsPlaying();
    }
    void Kill(bool complete = false) {
        if (Tween* t = Get()) t->Kill(complete);
        tween_.reset();
    }
    void Complete() {
        if (Tween* t = Get()) t->Complete();
    }
    void Pause() {
        if (Tween* t = Get()) t->Pause();
    }
    void Play() {
        if (Tween* t = Get()) t->Play();
    }
    void Restart() {
        if (Tween* t = Get()) t->Restart();
    }
    void Reset() { tween_.reset(); }

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
