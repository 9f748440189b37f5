/*
 * Keeps two lists: operations waiting for their frame, and operations whose callbacks are to run.
 * Each pump completes the due operations, adds them to the callback list and then runs that list,
 * so an operation's callbacks follow its completion in the same pump.
 */
#include "platform/assets/OperationQueue.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace engine {

const char* OperationStatusName(OperationStatus status) {
    switch (status) {
        case OperationStatus::None:
            return "None";
        case OperationStatus::Succeeded:
            return "Succeeded";
        case OperationStatus::Failed:
            return "Failed";
    }
    return "?";
}

void QueueOperationCallbacks(std::shared_ptr<OperationCore> op) {
    if (Engine::HasCurrent()) OperationQueue::Current().QueueCallbacks(std::move(op));
}

OperationQueue& OperationQueue::Current() {
    return Engine::Current().GetSystem<OperationQueue>();
}

// A frame count below 1 is raised to 1: scheduled at frame 10 with 0, the operation is due at 11.
void OperationQueue::Schedule(std::shared_ptr<OperationCore> op, std::function<void(OperationCore&)> complete,
                              int frames) {
    // Frame N's pump runs after the frame counter became N, so N + 1 is the earliest later frame.
    const uint64_t due = Time::FrameCount() + static_cast<uint64_t>(std::max(1, frames));
    scheduled_.push_back({due, std::move(op), std::move(complete)});
}

void OperationQueue::QueueCallbacks(std::shared_ptr<OperationCore> op) {
    // One entry is enough, because a single run takes all callbacks waiting on the operation.
    if (std::find(callbacks_.begin(), callbacks_.end(), op) == callbacks_.end())
        callbacks_.push_back(std::move(op));
}

void OperationQueue::ServicePump(float) {
    const uint64_t now = Time::FrameCount();
    // Due entries are moved out first, as a completion may call Schedule and change the list being
    // walked.
    std::vector<Scheduled> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->dueFrame <= now) {
            due.push_back(std::move(*it));
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& s : due) {
        OperationCore& op = *s.op;
        const bool ok = Guard("operation", [&] { s.complete(op); });
        // Every operation leaves here done, so its callbacks see an outcome; one that finished
        // before its completion failed keeps its status.
        if (!op.IsDone())
            op.Finish(OperationStatus::Failed, ok ? "the operation did not finish" : "the operation failed");
        QueueCallbacks(s.op);
    }
    // Callbacks queued from inside these wait for the next pump.
    std::vector<std::shared_ptr<OperationCore>> run;
    run.swap(callbacks_);
    for (auto& op : run) op->RunCallbacks();
}

}  // namespace engine
