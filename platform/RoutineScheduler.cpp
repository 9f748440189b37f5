/*
 * Runs coroutines as timed routines: a new one is stepped at once to its first suspension, then
 * placed, by what it waits for, in one of three lists whose passes test it and step it again. Ids
 * give the start order. byId_ holds the routines that have not ended, so erasing an id ends a
 * routine for IsRunning and for a waiting parent. Ending and freeing are separate: Finish may run
 * while the entry is still in a list or on the stack, so the entry itself is deleted later, by
 * whoever stepped it or by a pass.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"

namespace engine {

namespace detail {
double ScaledNow() { return Time::TimeExact(); }
double RealNow() { return Time::UnscaledTimeExact(); }
}  // namespace detail

namespace {
// Frame times are sums of float steps: a wait that should end on this frame must not slip a frame.
// The drift grows with the time waited (up to ~6e-8 of it), so the slack grows with it too.
constexpr double kTimeSlack = 1e-7;
// A wait ending at 0.5 gets 1e-7 of slack, one ending at 100 gets 1e-5.
double Slack(double until) { return kTimeSlack * std::max(1.0, until); }
}

// True leaves the parent suspended, false resumes it at once. The awaiter has no destructor, so
// the exchange makes StartChild responsible for the child's frame. Create set the scheduler
// pointer before the parent's first step.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    return parent.promise().scheduler->StartChild(parent, std::exchange(child, {}));
}

RoutineScheduler::~RoutineScheduler() {
    for (auto* list : {&frame_, &fixed_, &endOfFrame_})
        for (Entry* e : *list)
            if (e) {
                // An entry stopped since the last pass can still be listed with its frame already
                // destroyed.
                if (e->coroutine) e->coroutine.destroy();
                DeleteEntry(e);
            }
}

std::vector<RoutineScheduler::Entry*>& RoutineScheduler::ListFor(ListKind k) {
    switch (k) {
        case ListKind::Fixed: return fixed_;
        case ListKind::EndOfFrame: return endOfFrame_;
        // Timed, conditional and child waits share the frame list, so a routine resumed in a fixed
        // pass that then waits for seconds goes on in a frame pass.
        default: return frame_;
    }
}

RoutineScheduler::ListKind RoutineScheduler::KindFor(WaitKind w) {
    switch (w) {
        case WaitKind::FixedStep: return ListKind::Fixed;
        case WaitKind::EndOfFrame: return ListKind::EndOfFrame;
        default: return ListKind::Frame;
    }
}

RoutineScheduler::Entry* RoutineScheduler::NewEntry() {
    return ::new (block_pool::Allocate(sizeof(Entry))) Entry{};
}

void RoutineScheduler::DeleteEntry(Entry* e) {
    e->~Entry();
    block_pool::Release(e, sizeof(Entry));
}

RoutineScheduler::Entry* RoutineScheduler::Create(Behaviour& owner, Routine::Handle h, uint64_t parent) {
    Entry* e = NewEntry();
    // Ids start at 1 and are not reused, so 0 can mean no routine and a stale handle finds
    // nothing.
    e->id = nextId_++;
    e->owner = &owner;
    e->ownerHandle = owner.Handle();
    e->coroutine = h;
    e->suspendPass = pass_;
    e->suspendFrame = Time::FrameCount();
    e->parent = parent;
    h.promise().id = e->id;
    h.promise().scheduler = this;
    byId_[e->id] = e;
    ++owner.routineCount_;
    e->olderOfOwner = static_cast<Entry*>(owner.newestRoutine_);
    if (e->olderOfOwner) e->olderOfOwner->newerOfOwner = e;
    owner.newestRoutine_ = e;
    return e;
}

// The owner's head pointer must move when its newest entry leaves. The owner may be destroyed by
// then, so its raw pointer is followed only if the handle is still alive.
void RoutineScheduler::Unlink(Entry& e) {
    if (e.olderOfOwner) e.olderOfOwner->newerOfOwner = e.newerOfOwner;
    if (e.newerOfOwner)
        e.newerOfOwner->olderOfOwner = e.olderOfOwner;
    else if (HandleTable::IsAlive(e.ownerHandle))
        e.owner->newestRoutine_ = e.olderOfOwner;
    e.olderOfOwner = e.newerOfOwner = nullptr;
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.GetObject().ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + owner.GetObject().Path() +
                   "' is inactive (" + owner.TypeName() + ")");
        h.destroy();
        return {};
    }
    Entry* e = Create(owner, h, 0);
    uint64_t id = e->id;
    if (Step(*e))
        Place(*e);
    else
        DeleteEntry(e);
    // A routine that ended in its first step still gives a nonzero handle, for which IsRunning is
    // false.
    return {id};
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    if (!child) return false;
    auto it = byId_.find(parent.promise().id);
    if (it == byId_.end()) {
        child.destroy();
        return false;
    }
    Entry* parentEntry = it->second;  // `it` does not outlive the insertion below
    Entry* e = Create(*parentEntry->owner, child, parentEntry->id);
    uint64_t childId = e->id;
    if (!Step(*e)) {  // the child ended in its first step: the parent goes on at once
        DeleteEntry(e);
        return false;
    }
    Place(*e);
    // If the child's first step stopped the parent, the parent's own Step calls Finish again once
    // it suspends, finds this id and stops the child.
    parentEntry->children.push_back(childId);
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = childId;
    return true;
}

bool RoutineScheduler::Step(Entry& e) {
    e.running = true;
    e.coroutine.resume();
    e.running = false;
    auto& p = e.coroutine.promise();
    // A routine that threw is suspended at its final point, not destroyed, so its promise can
    // still be read. Finish destroys the frame, and p must not be used after it.
    if (p.failure) {
        try {
            std::rethrow_exception(p.failure);
        } catch (const std::exception& ex) {
            ReportFailure(HandleTable::IsAlive(e.ownerHandle) ? e.owner : nullptr, "routine", ex);
        } catch (...) {
            ReportFailure(HandleTable::IsAlive(e.ownerHandle) ? e.owner : nullptr, "routine", UnknownFailure());
        }
        p.failure = nullptr;
        Finish(e);
        return false;
    }
    if (e.finished || e.coroutine.done()) {
        Finish(e);
        return false;
    }
    e.suspendPass = pass_;
    e.suspendFrame = Time::FrameCount();
    return true;
}

void RoutineScheduler::Place(Entry& e) {
    e.list = KindFor(e.coroutine.promise().wait);
    auto& list = ListFor(e.list);
    // Ids grow with start order, so most insertions land at the end.
    auto pos = std::upper_bound(list.begin(), list.end(), e.id,
                                [](uint64_t id, const Entry* x) { return x && id < x->id; });
    list.insert(pos, &e);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.finished && !e.coroutine) return;
    e.finished = true;
    // The erase succeeds once per entry, so a routine that stops itself, and passes through here
    // again after it suspends, is unlinked and counted off only once.
    if (byId_.erase(e.id)) {
        Unlink(e);
        if (HandleTable::IsAlive(e.ownerHandle) && e.owner->routineCount_ > 0) --e.owner->routineCount_;
    }
    // A routine that stops itself is still on the stack: its frame is freed after it suspends.
    if (!e.running && e.coroutine) {
        e.coroutine.destroy();
        e.coroutine = {};
    }
    // Children die with their parent.
    PooledVector<uint64_t> children;
    children.swap(e.children);
    for (uint64_t id : children) Stop({id});
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it == byId_.end()) return;
    Finish(*it->second);
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    // Stopping unlinks entries, and their children with them, so the ids are collected first.
    // Sorting turns newest first into start order: 7, 4, 2 becomes 2, 4, 7.
    std::vector<uint64_t> ids;
    for (auto* e = static_cast<Entry*>(owner.newestRoutine_); e; e = e->olderOfOwner) ids.push_back(e->id);
    std::sort(ids.begin(), ids.end());
    for (uint64_t id : ids) Stop({id});
}

bool RoutineScheduler::Ready(const Entry& e, uint64_t pass) const {
    if (e.suspendPass >= pass) return false;  // suspended during this very pass
    const auto& p = e.coroutine.promise();
    const uint64_t frame = Time::FrameCount();
    // The frame test keeps a wait begun in this frame from ending in it, even one of zero seconds.
    // Until and Child have no such test and may end in a later pass of the same frame.
    switch (p.wait) {
        case WaitKind::NextFrame: return e.suspendFrame < frame;
        case WaitKind::ScaledSeconds:
            return e.suspendFrame < frame && Time::TimeExact() + Slack(p.until) >= p.until;
        case WaitKind::RealSeconds:
            return e.suspendFrame < frame && Time::UnscaledTimeExact() + Slack(p.until) >= p.until;
        case WaitKind::Until: return p.condition();
        // The parent has the lower id and is tested before its child, so when the child ends in a
        // frame pass the parent goes on in the next one.
        case WaitKind::Child: return byId_.count(p.child) == 0;
        case WaitKind::FixedStep:
        case WaitKind::EndOfFrame: return true;
    }
    return false;
}

void RoutineScheduler::RunPass(ListKind kind) {
    const uint64_t pass = ++pass_;
    auto& list = ListFor(kind);
    bool holes = false;
    // Index loop: routines started during the pass append to the list and are skipped by Ready.
    for (size_t i = 0; i < list.size(); ++i) {
        Entry* e = list[i];
        if (!e) {
            holes = true;
            continue;
        }
        // Started after its behaviour was stopped for good (in OnDestroy): the owner is gone.
        if (!e->finished && !HandleTable::IsAlive(e->ownerHandle)) Finish(*e);
        // Stop only marks a listed entry; its memory is freed here. The slot is nulled, not
        // erased, so the index stays right, and the holes are swept out after the loop.
        if (e->finished) {
            DeleteEntry(e);
            list[i] = nullptr;
            holes = true;
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(*e, pass);
        } catch (const std::exception& ex) {
            ReportFailure(HandleTable::IsAlive(e->ownerHandle) ? e->owner : nullptr, "routine condition", ex);
            Finish(*e);
        } catch (...) {
            ReportFailure(HandleTable::IsAlive(e->ownerHandle) ? e->owner : nullptr, "routine condition",
                          UnknownFailure());
            Finish(*e);
        }
        if (e->finished) {
            DeleteEntry(e);
            list[i] = nullptr;
            holes = true;
            continue;
        }
        if (!ready) continue;
        const bool alive = Step(*e);
        if (!alive || e->finished) {
            if (e->coroutine) {
                e->coroutine.destroy();
                e->coroutine = {};
            }
            DeleteEntry(e);
            list[i] = nullptr;
            holes = true;
            continue;
        }
        if (KindFor(e->coroutine.promise().wait) != kind) {
            list[i] = nullptr;
            holes = true;
            Place(*e);
        }
    }
    if (holes) std::erase(list, nullptr);
}

void RoutineScheduler::RunFixedPass() { RunPass(ListKind::Fixed); }
void RoutineScheduler::RunFramePass() { RunPass(ListKind::Frame); }
void RoutineScheduler::RunEndOfFramePass() { RunPass(ListKind::EndOfFrame); }

}  // namespace engine
