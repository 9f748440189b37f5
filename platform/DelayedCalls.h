#pragma once
// Delayed calls by name: due on scaled time, run in the delayed-call phase of a later frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"

namespace engine {

class Behaviour;
struct MethodInfo;

class DelayedCalls {
public:
    void Schedule(Behaviour& target, const MethodInfo& method, float delay);
    void Cancel(Behaviour& target, std::string_view name);  // empty name: every call
    bool IsPending(const Behaviour& target, std::string_view name) const;
    void RunDue();
    size_t Count() const;

private:
    struct Call {
        double due;
        uint64_t seq;
        uint64_t madeFrame;
        Behaviour* target;
        HandleId targetHandle;
        const MethodInfo* method;
        bool cancelled = false;
    };
    // Whether the call may still run: its target lives and has not cancelled it.
    static bool Live(const Call& c);
    // Drops the cancelled calls that wait in `pending_`.
    void Purge();

    std::vector<Call> pending_;  // sorted by (due, seq); cancelling every call of a target leaves them here
    std::vector<Call> running_;  // the batch being run
    uint64_t nextSeq_ = 1;
    size_t cancelledSincePurge_ = 0;
};

}  // namespace engine
