/*
 * Builds value tweens, delayed calls and sequences in the running engine's TweenSystem, and
 * forwards kills and queries to it. Each factory returns a reference to a tween the system already
 * owns, so options can be chained on it at once. Nothing is cached here: every call looks up the
 * current system, so an engine must be running.
 */
#include "platform/tween/Tweens.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTween.h"

namespace engine {

namespace {

// T is deduced from the std::function types, which a bare lambda would not allow; the To overloads
// below supply those types and so pick the ValueTween to make.
template <class T>
Tween& MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return TweenSystem::Current().Make<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
}

// A delayed call is an empty tween of no length: the delay is all there is.
class CallTween : public Tween {
public:
    CallTween() : Tween(0) {}

protected:
    // Render is pure virtual, so it needs a body, but there is no value to write.
    void Render(float, int) override {}
};

}  // namespace

Tween& Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween& Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                  float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween& Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                  float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween& Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween& Tweens::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                  float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}

// DelayedCall(2, fn) makes a tween with duration 0 and delay 2, so its completion, and with it fn,
// comes when the delay ends. Killing it earlier without `complete` means fn does not run. It is
// bound to nothing, so use BindTo when fn reaches into an object that may be destroyed.
Tween& Tweens::DelayedCall(float delay, std::function<void()> fn) {
    return TweenSystem::Current().Make<CallTween>().SetDelay(delay).OnComplete(std::move(fn));
}

Sequence& Tweens::NewSequence() { return TweenSystem::Current().Make<Sequence>(); }

int Tweens::KillAll(bool complete) { return TweenSystem::Current().KillAll(complete); }
int Tweens::Kill(const Object& target, bool complete) { return TweenSystem::Current().Kill(target, complete); }
// Goes by the owning object, so it also kills tweens bound to that object's other components.
int Tweens::Kill(const Transform& target, bool complete) {
    return TweenSystem::Current().Kill(target.GetObject(), complete);
}
int Tweens::Kill(const Component& target, bool complete) { return TweenSystem::Current().Kill(target, complete); }
bool Tweens::IsTweening(const Object& target) { return TweenSystem::Current().IsTweening(target); }
bool Tweens::IsTweening(const Component& target) { return TweenSystem::Current().IsTweening(target); }

}  // namespace engine
