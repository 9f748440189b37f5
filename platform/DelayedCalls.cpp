#include "platform/DelayedCalls.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/EngineError.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-7;
}

void DelayedCalls::Schedule(Behaviour& target, const MethodInfo& method, float delay) {
    Call c{Time::TimeExact() + (delay > 0 ? delay : 0), nextSeq_++, Time::FrameCount(), &target, target.Handle(),
           &method};
    auto pos = std::upper_bound(pending_.begin(), pending_.end(), c, [](const Call& a, const Call& b) {
        return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    pending_.insert(pos, c);
    ++target.delayedCount_;
}

bool DelayedCalls::Live(const Call& c) {
    return !c.cancelled && HandleTable::IsAlive(c.targetHandle) && c.seq >= c.target->delayedCancelSeq_;
}

void DelayedCalls::Cancel(Behaviour& target, std::string_view name) {
    auto matches = [&](const Call& c) {
        return c.target == &target && c.targetHandle == target.Handle() && (name.empty() || c.method->name == name);
    };
    for (auto& c : running_)
        if (matches(c)) c.cancelled = true;
    if (target.delayedCount_ == 0) return;
    if (name.empty()) {
        // Every call: one mark on the target instead of a pass over all pending calls, so that
        // tearing down a scene full of delayed calls stays linear. The calls go at the next purge.
        target.delayedCancelSeq_ = nextSeq_;
        cancelledSincePurge_ += target.delayedCount_;
        target.delayedCount_ = 0;
        if (cancelledSincePurge_ * 2 > pending_.size()) Purge();
        return;
    }
    const size_t erased = std::erase_if(pending_, [&](const Call& c) { return matches(c) && Live(c); });
    target.delayedCount_ -= static_cast<uint32_t>(std::min<size_t>(erased, target.delayedCount_));
}

void DelayedCalls::Purge() {
    std::erase_if(pending_, [](const Call& c) { return !Live(c); });
    cancelledSincePurge_ = 0;
}

size_t DelayedCalls::Count() const {
    return static_cast<size_t>(std::count_if(pending_.begin(), pending_.end(), Live));
}

bool DelayedCalls::IsPending(const Behaviour& target, std::string_view name) const {
    auto matches = [&](const Call& c) {
        return c.target == &target && c.targetHandle == target.Handle() && Live(c) &&
               (name.empty() || c.method->name == name);
    };
    return std::any_of(pending_.begin(), pending_.end(), matches);
}

void DelayedCalls::RunDue() {
    const double now = Time::TimeExact();
    // As for routines: the float drift of frame times grows with the time waited.
    auto isDue = [now](const Call& c) { return c.due <= now + kTimeSlack * std::max(1.0, c.due); };
    const uint64_t frame = Time::FrameCount();
    // Take the due calls out first: calls made while they run wait for a later frame.
    running_.clear();
    size_t i = 0;
    while (i < pending_.size() && isDue(pending_[i])) {
        if (pending_[i].madeFrame < frame) {
            if (Live(pending_[i])) --pending_[i].target->delayedCount_;
            running_.push_back(pending_[i]);
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (size_t k = 0; k < running_.size(); ++k) {
        Call c = running_[k];
        if (!Live(c)) continue;
        Guard(c.target, c.method->name, [&] { c.method->call(*c.target, Arg{}); });
    }
    running_.clear();
}

}  // namespace engine
