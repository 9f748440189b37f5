/*
 * Plays child tweens and callbacks along one timeline, driven by the sequence's own eased
 * progress. Building calls pass through CanAdd, place items and stretch the duration. Once
 * running, Render first plays out loops already passed, then MoveTo fires the callbacks lying
 * between the old and new time, and RenderChildren gives each child its local time. lastTime_,
 * lastLoop_ and fresh_ record where the last move ended, so RenderStart has to reset them whenever
 * the timeline is rewound. Callbacks and children may kill the sequence, which is why killed_ is
 * tested again after each of them.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/EngineError.h"
#include "platform/Log.h"
#include "platform/math/Mathf.h"

namespace engine {

Sequence::Sequence() : Tween(0) { Tween::SetEase(Ease::Linear); }

bool Sequence::CanAdd(const char* what) const {
    if (HasStarted() || killed_) {
        Log::Warning(std::string("tween sequence: cannot ") + what + " once the sequence has started or was killed");
        return false;
    }
    return true;
}

bool Sequence::Adopt(Tween& tween, double at) {
    if (!CanAdd("add a tween")) return false;
    // Walks up from this sequence: a tween that is the sequence itself or one of its ancestors
    // would end up driving itself without end.
    bool cycle = &tween == this;
    for (const Tween* p = parent_; p && !cycle; p = p->parent_) cycle = p == &tween;
    if (cycle || tween.parent_ || tween.killed_ || tween.started_ || tween.delayElapsed_ > 0) {
        Log::Warning("tween sequence: only a fresh tween (not started, killed or nested) can be added");
        return false;
    }
    // FullLength counts an endless tween as a single loop, so the loop count is cut to match the
    // slot reserved below.
    if (tween.loops_ < 0) {
        Log::Warning("tween sequence: a nested tween cannot loop forever; it plays once");
        tween.loops_ = 1;
    }
    tween.parent_ = this;
    Item item;
    item.at = std::max(at, 0.0);
    // Measured once, here: a child of 2 s with a 0.5 s delay and 3 loops takes 6.5 s. Set the
    // child's delay and loops before adding it, since later changes do not resize its slot.
    item.length = tween.FullLength();
    item.tween = tween.shared_from_this();
    items_.push_back(std::move(item));
    lastAddedAt_ = items_.back().at;
    // Grows the timeline but never shrinks it: in a 5 s sequence, a 2 s tween inserted at 1 leaves
    // 5, inserted at 4 it gives 6.
    SetDuration(static_cast<float>(std::max<double>(Duration(false), items_.back().at + items_.back().length)));
    return true;
}

Sequence& Sequence::Append(Tween& tween) {
    Adopt(tween, Duration(false));
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Adopt(tween, lastAddedAt_);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween& tween) {
    Adopt(tween, at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanAdd("add an interval")) SetDuration(Duration(false) + std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!CanAdd("add an interval")) return *this;
    seconds = std::max(seconds, 0.0f);
    for (Item& item : items_) item.at += seconds;
    // Moved along with the items so that a following Join still lines up with the last tween.
    lastAddedAt_ += seconds;
    SetDuration(Duration(false) + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(Duration(false), std::move(fn));
}

// Leaves lastAddedAt_ alone, so Join after a callback still refers to the last tween.
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (!CanAdd("add a callback")) return *this;
    Item item;
    item.at = std::max(at, 0.0f);
    item.callback = std::move(fn);
    items_.push_back(std::move(item));
    SetDuration(static_cast<float>(std::max<double>(Duration(false), items_.back().at)));
    return *this;
}

void Sequence::Render(float eased, int loop) {
    const double duration = Duration(false);
    const double target = double(Mathf::Clamp01(eased)) * duration;
    // Loops finished within this step are played to their end first, so that every child and
    // callback in them is met.
    while (lastLoop_ < loop) {
        // Odd Yoyo loops run from the end to the start, so they finish at time 0.
        const bool backwards = loopType_ == LoopType::Yoyo && lastLoop_ % 2 == 1;
        MoveTo(backwards ? 0.0 : duration);
        if (killed_) return;
        ++lastLoop_;
        if (loopType_ != LoopType::Yoyo) {
            RewindChildren();
            if (killed_) return;
            // The next loop counts from 0 again. With a 2 s duration, a step from 1.9 in loop 0 to
            // 0.1 in loop 1 plays up to 2, rewinds, then plays 0 to 0.1.
            lastTime_ = 0;
            fresh_ = true;
        }
    }
    MoveTo(target);
}

void Sequence::MoveTo(double time) {
    const double prev = lastTime_;
    const bool forward = time >= prev;
    crossed_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!item.callback) continue;
        // The time left behind is excluded and the time reached is included, so a callback fires
        // once per pass even when a step ends exactly on it.
        const bool met = forward ? (item.at > prev || (fresh_ && item.at == prev)) && item.at <= time
                                 : item.at >= time && item.at < prev;
        if (met) crossed_.push_back(i);
    }
    // Stable, so callbacks at the same time fire in the order they were added.
    std::stable_sort(crossed_.begin(), crossed_.end(), [&](size_t a, size_t b) {
        return forward ? items_[a].at < items_[b].at : items_[a].at > items_[b].at;
    });
    // Callbacks cannot re-enter this move: the sequence's own controls wait for the step to end.
    for (size_t i : crossed_) {
        // Children are brought to the callback's own time first, so it sees the state of that
        // moment and not of the end of the step.
        RenderChildren(items_[i].at, forward);
        if (killed_) return;
        lastTime_ = items_[i].at;
        auto fn = items_[i].callback;
        Guard("tween callback", fn);
        if (killed_) return;
    }
    RenderChildren(time, forward);
    if (killed_) return;
    lastTime_ = time;
    if (forward) fresh_ = false;
}

void Sequence::RenderChildren(double time, bool forward) {
    // Forwards in the order added, so a later child on the same property reads its start from the
    // earlier one's end; backwards in reverse, so the earliest child's start is written last.
    const size_t n = items_.size();
    for (size_t k = 0; k < n; ++k) {
        Item& item = items_[forward ? k : n - 1 - k];
        if (!item.tween || item.tween->killed_) continue;
        // Capped at the child's length, so a child passed in one big step still lands on its end;
        // later steps give the same value and are skipped below.
        double local = std::min(time - item.at, item.length);
        if (local < 0) {
            // Moving back past a child's start sets it to 0 once. A child at 1 s, last at local 1,
            // gets 0 when the time drops to 0.5.
            if (forward || item.lastLocal <= 0) continue;
            local = 0;
        }
        if (local == item.lastLocal) continue;
        item.lastLocal = local;
        item.tween->SetLocalTime(local);
        if (killed_) return;
    }
}

void Sequence::RewindChildren() {
    for (size_t k = items_.size(); k-- > 0;) {
        Item& item = items_[k];
        // Differs from every real local time, so even time 0 is applied again in the next loop.
        item.lastLocal = -1;
        if (item.tween && !item.tween->killed_) item.tween->Rewind();
        if (killed_) return;
    }
}

void Sequence::RenderStart() {
    RewindChildren();
    lastLoop_ = 0;
    lastTime_ = 0;
    fresh_ = true;
}

void Sequence::OnKilled() {
    for (Item& item : items_)
        if (item.tween) item.tween->MarkKilled();
}

int Sequence::KillBoundInside(HandleId id, bool byObject) {
    int count = 0;
    // Killed children stay in the list and keep their slot; RenderChildren passes over them. They
    // are killed without completing, as a nested tween cannot complete by itself.
    for (Item& item : items_)
        if (item.tween) count += item.tween->KillBound(id, byObject, false);
    return count;
}

}  // namespace engine
