#pragma once
// A tween made of tweens and callbacks laid out on one timeline. Its children run on the
// sequence's clock and under its loops and ease (Linear unless set); they read their start values
// when the timeline reaches them. Build it before it starts: additions to a running sequence are
// refused.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence();

    // Adds `tween` at the end of the timeline. The tween must be fresh (not started, not nested).
    Sequence& Append(Tween& tween);
    // Adds `tween` at the start time of the tween added last.
    Sequence& Join(Tween& tween);
    // Adds `tween` at `at` seconds; the sequence grows if it ends later.
    Sequence& Insert(float at, Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything already added later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    // The Tween options, returning the sequence so that building can go on after them.
    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) { return Self(Tween::SetLoops(count, type)); }
    Sequence& SetIgnoreTimeScale(bool ignore = true) { return Self(Tween::SetIgnoreTimeScale(ignore)); }
    Sequence& SetAutoKill(bool autoKill) { return Self(Tween::SetAutoKill(autoKill)); }
    Sequence& BindTo(const Object& object) { return Self(Tween::BindTo(object)); }
    Sequence& BindTo(const Transform& transform) { return Self(Tween::BindTo(transform)); }
    Sequence& BindTo(const Component& component) { return Self(Tween::BindTo(component)); }
    Sequence& OnComplete(std::function<void()> fn) { return Self(Tween::OnComplete(std::move(fn))); }
    Sequence& OnUpdate(std::function<void()> fn) { return Self(Tween::OnUpdate(std::move(fn))); }

protected:
    void Render(float eased, int loop) override;
    void RenderStart() override;
    void OnKilled() override;
    int KillBoundInside(HandleId id, bool byObject) override;

private:
    struct Item {
        double at = 0;
        double length = 0;
        std::shared_ptr<Tween> tween;   // or
        std::function<void()> callback;
        double lastLocal = -1;          // the child's time last set; -1: not set in this loop
    };

    Sequence& Self(Tween&) { return *this; }
    bool CanAdd(const char* what) const;
    bool Adopt(Tween& tween, double at);
    void MoveTo(double time);
    void RenderChildren(double time, bool forward);
    void RewindChildren();

    std::vector<Item> items_;
    std::vector<size_t> crossed_;  // scratch: callbacks met in one move
    double lastAddedAt_ = 0;
    double lastTime_ = 0;
    int lastLoop_ = 0;
    bool fresh_ = true;            // at the start of a loop: callbacks at time 0 are still due
};

}  // namespace engine
