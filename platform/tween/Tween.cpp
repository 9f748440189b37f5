/*
 * Keeps a tween's clock, loops, delay and life cycle, and leaves the values themselves to the
 * virtual ReadStart, Render and RenderStart. A free tween advances in two calls, Prepare and then
 * StepPrepared, while a nested one is placed by its sequence through SetLocalTime. Both ways end
 * in GotoPosition, which turns a position into a loop and eased progress, renders, and runs the
 * callbacks. Control calls made during that step are stored in pending_ and carried out when it
 * ends. A tween whose bound objects are gone is killed at the next step.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Component.h"
#include "platform/EngineError.h"
#include "platform/Object.h"
#include "platform/tween/Sequence.h"

namespace engine {

namespace {
// Frame times are floats summed into doubles: a tween within this of its end has reached it, so a
// one-second tween driven at 1/60 s ends on frame 60, not 61.
constexpr double kEndTolerance = 1e-5;
}  // namespace

Tween::Tween(float duration) : duration_(std::max(duration, 0.0f)) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!started_) delay_ = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // Any negative count means endless and is stored as -1; 0 is raised to 1.
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!started_) relative_ = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::BindTo(const Object& object) {
    // The object's handle fills both fields, so the binding matches a search by object as well as
    // one by exact id.
    bindings_.push_back({object.Handle(), object.Handle()});
    return *this;
}

Tween& Tween::BindTo(const Transform& transform) { return BindTo(transform.GetObject()); }

Tween& Tween::BindTo(const Component& component) {
    // Also keeps the owning object, so the tween is found through either of them.
    bindings_.push_back({component.Handle(), component.GetObject().Handle()});
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

// True for a tween without bindings, which therefore runs until it is completed or killed.
bool Tween::BindingsAlive() const {
    for (const Binding& b : bindings_)
        if (!HandleTable::IsAlive(b.id)) return false;
    return true;
}

bool Tween::Matches(HandleId id, bool byObject) const {
    for (const Binding& b : bindings_)
        if ((byObject ? b.object : b.id) == id) return true;
    return false;
}

bool Tween::IsBoundTo(const Object& object) const { return Matches(object.Handle(), true); }
bool Tween::IsBoundTo(const Component& component) const { return Matches(component.Handle(), false); }

bool Tween::IsActive() const {
    if (killed_ || !BindingsAlive()) return false;
    return !parent_ || parent_->IsActive();
}

bool Tween::IsPlaying() const { return playing_ && !complete_ && IsActive(); }

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops || duration_ <= 0) return static_cast<float>(position_);
    // Time within the current loop: at position 5 with a 2 s duration, two loops are done and 1 is
    // returned.
    return static_cast<float>(std::clamp(position_ - completedLoops_ * double(duration_), 0.0, double(duration_)));
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

double Tween::FullLength() const { return double(delay_) + double(duration_) * std::max(loops_, 1); }

void Tween::MarkKilled() {
    if (killed_) return;
    // Set before OnKilled, so a call that comes back here during the clean-up returns at once.
    killed_ = true;
    playing_ = false;
    OnKilled();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !parent_) {
        // Completing inside a running step would enter GotoPosition a second time, so the request
        // waits for the step's end.
        if (inStep_) {
            pending_ = Pending::CompleteAndKill;
            return;
        }
        Complete();
    }
    MarkKilled();
}

void Tween::Complete() {
    if (killed_ || parent_ || complete_) return;
    if (inStep_) {
        // A waiting kill already includes completion and must not be weakened to completion alone.
        if (pending_ != Pending::CompleteAndKill) pending_ = Pending::Complete;
        return;
    }
    if (!BindingsAlive()) {
        MarkKilled();
        return;
    }
    // The start value is needed even when jumping straight to the end, for example to work out a
    // relative goal.
    if (!started_) Start();
    if (killed_) return;
    delayDone_ = true;
    GotoPosition(position_, true);
}

void Tween::Pause() {
    if (!killed_ && !parent_) playing_ = false;
}

void Tween::Play() {
    if (!killed_ && !parent_) playing_ = true;
}

void Tween::Restart() {
    if (killed_ || parent_) return;
    if (inStep_) {
        pending_ = Pending::Restart;
        return;
    }
    // Returns to the start values read the first time; ReadStart is not run again. The delay does
    // run again.
    Rewind();
    delayElapsed_ = 0;
    delayDone_ = false;
    playing_ = true;
}

void Tween::Rewind() {
    position_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    // A tween that has not started has written nothing, so there is nothing to put back.
    if (!started_ || killed_ || !BindingsAlive()) return;
    if (!Guard("tween callback", [&] { RenderStart(); })) MarkKilled();
}

void Tween::Start() {
    started_ = true;
    if (!BindingsAlive()) {
        MarkKilled();
        return;
    }
    if (!Guard("tween callback", [&] { ReadStart(); })) MarkKilled();
}

void Tween::Prepare(float dt) {
    // Negative means no step is due; it stays so on each early return below.
    pendingDt_ = -1;
    if (killed_ || parent_ || !playing_ || complete_) return;
    if (!BindingsAlive()) {
        MarkKilled();
        return;
    }
    double step = dt;
    if (!delayDone_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < double(delay_) - kEndTolerance) return;
        // Time beyond the delay is not lost: with a 0.5 s delay and 0.51 s elapsed, the first step
        // is 0.01 s.
        step = std::max(0.0, delayElapsed_ - double(delay_));
        delayDone_ = true;
        if (!started_) Start();
        if (killed_) return;
    }
    pendingDt_ = step;
}

void Tween::StepPrepared() {
    const double step = pendingDt_;
    pendingDt_ = -1;
    // An earlier tween's callback may have paused, completed or killed this one since Prepare.
    if (step < 0 || killed_ || !playing_ || complete_) return;
    GotoPosition(position_ + step, false);
}

// `local` includes the delay. While it lasts, an unstarted tween is left alone, and one being
// played backwards is held at its start.
void Tween::SetLocalTime(double local) {
    if (killed_) return;
    double pos = local - double(delay_);
    if (pos < 0) {
        if (!started_) return;
        pos = 0;
    }
    if (!started_) Start();
    if (killed_) return;
    GotoPosition(pos, false);
}

void Tween::GotoPosition(double pos, bool finish) {
    if (killed_) return;
    if (!BindingsAlive()) {
        MarkKilled();
        return;
    }
    const bool endless = loops_ < 0;
    const double total = endless ? 0.0 : double(duration_) * loops_;
    // A zero duration finishes at once, even when endless, which also keeps the divisions below
    // from dividing by zero.
    if (duration_ <= 0 || (!endless && pos >= total - kEndTolerance)) finish = true;
    pos = std::max(pos, 0.0);

    int loop = 0;
    double t = 1;
    if (finish) {
        if (endless) {
            // An endless tween finishes the loop it is in: at position 5 with a 2 s duration that
            // is loop 2, ending at 6.
            loop = duration_ > 0 ? static_cast<int>(std::floor(pos / duration_)) : 0;
            pos = double(duration_) * (loop + 1);
        } else {
            loop = loops_ - 1;
            pos = total;
        }
        completedLoops_ = loop + 1;
    } else {
        // At position 5 with a duration of 2 and 3 loops, loop is 2 and t is 0.5.
        loop = static_cast<int>(std::floor(pos / duration_));
        t = (pos - double(loop) * duration_) / duration_;
        completedLoops_ = loop;
    }
    position_ = pos;
    // Mirrored before easing, so the way back retraces the same curve. A Yoyo with an even loop
    // count therefore ends at its start value.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    const float eased = EaseValue(ease_, static_cast<float>(t));

    inStep_ = true;
    if (!Guard("tween callback", [&] { Render(eased, loop); })) MarkKilled();
    if (!killed_ && onUpdate_) {
        auto fn = onUpdate_;  // the callback may replace itself
        Guard("tween callback", fn);
    }
    if (!killed_ && finish && !complete_) {
        complete_ = true;
        if (onComplete_) {
            auto fn = onComplete_;
            Guard("tween callback", fn);
        }
    } else if (!finish) {
        complete_ = false;  // a sequence running backwards leaves a child's end
    }
    // Cleared before RunPending, or the stored call would only be put off again. A restart there
    // resets complete_, which spares the tween from the automatic kill below.
    inStep_ = false;
    RunPending();
    if (complete_ && autoKill_ && !parent_) MarkKilled();
}

void Tween::RunPending() {
    const Pending p = pending_;
    // Emptied first, because the call below can run another step whose callbacks store a new
    // request.
    pending_ = Pending::None;
    switch (p) {
        case Pending::None: break;
        case Pending::Restart: Restart(); break;
        case Pending::Complete: Complete(); break;
        case Pending::CompleteAndKill: Kill(true); break;
    }
}

// Returns how many tweens were killed. A matching sequence counts as one, although its children
// die with it; its children are searched only when it does not match itself.
int Tween::KillBound(HandleId id, bool byObject, bool complete) {
    if (killed_) return 0;
    if (Matches(id, byObject)) {
        Kill(complete);
        return 1;
    }
    return KillBoundInside(id, byObject);
}

}  // namespace engine
