#pragma once
// A tween of one value read and written through a getter and a setter: the generic piece that
// Tweens::To and every property shortcut build on.
#include <functional>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace engine {

// How a value type interpolates. Change is what takes start to end; Offset applies it k times
// (relative end values use k = 1, incremental loops the loop count).
template <class T>
struct TweenValue {
    static T Mix(const T& a, const T& b, float t) { return t == 0.0f ? a : (t == 1.0f ? b : a + (b - a) * t); }
    static T Change(const T& a, const T& b) { return b - a; }
    static T Offset(const T& a, const T& change, float k) { return a + change * k; }
};

template <>
struct TweenValue<Color> {
    static Color Mix(const Color& a, const Color& b, float t) {
        if (t == 0.0f) return a;
        if (t == 1.0f) return b;
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color Change(const Color& a, const Color& b) { return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}; }
    static Color Offset(const Color& a, const Color& c, float k) {
        return {a.r + c.r * k, a.g + c.g * k, a.b + c.b * k, a.a + c.a * k};
    }
};

// Rotations turn the shorter way; a relative end turns from the start in the start's own frame.
template <>
struct TweenValue<Quaternion> {
    static Quaternion Mix(const Quaternion& a, const Quaternion& b, float t) {
        return t == 0.0f ? a : (t == 1.0f ? b : Quaternion::SlerpUnclamped(a, b, t));
    }
    static Quaternion Change(const Quaternion& a, const Quaternion& b) { return Quaternion::Inverse(a) * b; }
    static Quaternion Offset(const Quaternion& a, const Quaternion& change, float k) {
        float angle = 0;
        Vector3 axis;
        change.ToAngleAxis(angle, axis);
        return a * Quaternion::AngleAxis(angle * k, axis);
    }
};

template <class T>
class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), endValue_(end) {}

    // Known once the tween has started.
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    void ReadStart() override {
        start_ = getter_();
        end_ = IsRelative() ? TweenValue<T>::Offset(start_, endValue_, 1.0f) : endValue_;
    }

    void Render(float eased, int loop) override {
        if (GetLoopType() != LoopType::Incremental || loop == 0) {
            setter_(TweenValue<T>::Mix(start_, end_, eased));
            return;
        }
        const T change = TweenValue<T>::Change(start_, end_);
        const T from = TweenValue<T>::Offset(start_, change, static_cast<float>(loop));
        setter_(TweenValue<T>::Mix(from, TweenValue<T>::Offset(from, change, 1.0f), eased));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endValue_;
    T start_{};
    T end_{};
};

}  // namespace engine
