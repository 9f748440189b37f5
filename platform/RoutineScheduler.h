#pragma once
// Owns the running routines and resumes them in the frame's routine passes, in start order.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Handle.h"
#include "platform/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const { return byId_.count(handle.id) != 0; }
    size_t Count() const { return byId_.size(); }

    void RunFixedPass();
    void RunFramePass();
    void RunEndOfFramePass();

    // Starts a child routine for a parent that awaits it; false when the child ended at once.
    bool StartChild(Routine::Handle parent, Routine::Handle child);

private:
    enum class ListKind : uint8_t { Frame, Fixed, EndOfFrame };
    struct Entry {
        uint64_t id;
        Behaviour* owner;
        HandleId ownerHandle;
        Routine::Handle coroutine;
        uint64_t suspendPass;
        uint64_t suspendFrame;
        uint64_t parent = 0;  // a child stops with its parent
        PooledVector<uint64_t> children;
        Entry* olderOfOwner = nullptr;  // the owner's routines, newest first
        Entry* newerOfOwner = nullptr;
        ListKind list = ListKind::Frame;
        bool running = false;
        bool finished = false;
    };

    std::vector<Entry*>& ListFor(ListKind k);
    static ListKind KindFor(WaitKind w);
    Entry* Create(Behaviour& owner, Routine::Handle h, uint64_t parent);
    void Unlink(Entry& e);
    // Runs one step; returns false when the routine has ended.
    bool Step(Entry& e);
    void Place(Entry& e);
    void Finish(Entry& e);
    bool Ready(const Entry& e, uint64_t pass) const;
    void RunPass(ListKind kind);

    static Entry* NewEntry();
    static void DeleteEntry(Entry* e);

    std::unordered_map<uint64_t, Entry*, std::hash<uint64_t>, std::equal_to<uint64_t>,
                       PoolAllocator<std::pair<const uint64_t, Entry*>>>
        byId_;
    std::vector<Entry*> frame_, fixed_, endOfFrame_;
    uint64_t nextId_ = 1;
    uint64_t pass_ = 0;
};

}  // namespace engine
