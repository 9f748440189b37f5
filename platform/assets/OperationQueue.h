#pragma once
// Completes asynchronous operations on later frames and runs their completion callbacks. It works
// in the service pump, on frame counts rather than time, so answers also arrive at time scale 0.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/System.h"
#include "platform/assets/AsyncOperation.h"

namespace engine {

class OperationQueue : public System {
public:
    static OperationQueue& Current();

    // `complete` finishes `op` (Succeed or Fail) in the service pump of the frame `frames` frames
    // after the current one (at least 1), then the operation's callbacks run.
    void Schedule(std::shared_ptr<OperationCore> op, std::function<void(OperationCore&)> complete,
                  int frames = 1);
    // Runs `op`'s waiting callbacks in the next pump.
    void QueueCallbacks(std::shared_ptr<OperationCore> op);

    size_t PendingCount() const { return scheduled_.size(); }

    void ServicePump(float realDt) override;

private:
    struct Scheduled {
        uint64_t dueFrame;
        std::shared_ptr<OperationCore> op;
        std::function<void(OperationCore&)> complete;
    };
    std::vector<Scheduled> scheduled_;
    std::vector<std::shared_ptr<OperationCore>> callbacks_;
};

}  // namespace engine
