#pragma once
// The handle of an asynchronous operation (an asset load, the localisation start-up). It is never
// finished inside the call that started it: the operation queue completes it on a later frame and
// then runs its completion callbacks, each inside the failure boundary.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/EngineError.h"
#include "platform/Handle.h"

namespace engine {

enum class OperationStatus { None, Succeeded, Failed };

const char* OperationStatusName(OperationStatus status);

// What the operation queue sees of an operation, whatever its result type.
class OperationCore : public std::enable_shared_from_this<OperationCore> {
public:
    virtual ~OperationCore() = default;

    bool IsDone() const { return done_; }
    OperationStatus Status() const { return status_; }
    const std::string& Error() const { return error_; }

    void Finish(OperationStatus status, std::string error = {}) {
        done_ = true;
        status_ = status;
        error_ = std::move(error);
    }
    // Runs the callbacks waiting now; those added while they run wait for the next dispatch.
    virtual void RunCallbacks() = 0;

protected:
    bool done_ = false;
    OperationStatus status_ = OperationStatus::None;
    std::string error_;
};

// Asks the running engine's operation queue to run `op`'s callbacks on its next pump.
void QueueOperationCallbacks(std::shared_ptr<OperationCore> op);

template <class T>
class AsyncOperationHandle;

template <class T>
class OperationData final : public OperationCore {
public:
    using Callback = std::function<void(const AsyncOperationHandle<T>&)>;

    void Succeed(T result) {
        result_ = std::move(result);
        Finish(OperationStatus::Succeeded);
    }
    void Fail(std::string error) { Finish(OperationStatus::Failed, std::move(error)); }
    const T& Result() const { return result_; }

    void AddCallback(Callback fn, Ref<Component> owner, bool owned) {
        callbacks_.push_back({std::move(fn), owner, owned});
        if (done_) QueueOperationCallbacks(shared_from_this());
    }

    void RunCallbacks() override;

private:
    struct Pending {
        Callback fn;
        Ref<Component> owner;
        bool owned = false;  // skipped once the owner is destroyed
    };
    T result_{};
    std::vector<Pending> callbacks_;
};

template <class T>
class AsyncOperationHandle {
public:
    using Callback = typename OperationData<T>::Callback;

    // An empty handle: never done, no result.
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<OperationData<T>> data) : data_(std::move(data)) {}
    static AsyncOperationHandle Create() {
        return AsyncOperationHandle(std::make_shared<OperationData<T>>());
    }

    bool IsValid() const { return data_ != nullptr; }
    bool IsDone() const { return data_ && data_->IsDone(); }
    OperationStatus Status() const { return data_ ? data_->Status() : OperationStatus::None; }
    // The default value until the operation succeeded.
    const T& Result() const {
        static const T none{};
        return data_ && data_->Status() == OperationStatus::Succeeded ? data_->Result() : none;
    }
    const std::string& Error() const {
        static const std::string none;
        return data_ ? data_->Error() : none;
    }

    // Runs `fn` once the operation is done (also when it failed), on a later frame even if it is
    // done already.
    void AddCompleted(Callback fn) const {
        if (data_) data_->AddCallback(std::move(fn), {}, false);
    }
    // The same, skipped if `owner` has been destroyed by then; a failure is logged against it.
    void AddCompleted(Component& owner, Callback fn) const {
        if (data_) data_->AddCallback(std::move(fn), Ref<Component>(&owner), true);
    }

    OperationData<T>* Data() const { return data_.get(); }
    std::shared_ptr<OperationData<T>> Shared() const { return data_; }
    bool operator==(const AsyncOperationHandle& o) const { return data_ == o.data_; }

private:
    std::shared_ptr<OperationData<T>> data_;
};

template <class T>
void OperationData<T>::RunCallbacks() {
    std::vector<Pending> now = std::move(callbacks_);
    callbacks_.clear();
    // The handle keeps this operation alive while its callbacks run.
    AsyncOperationHandle<T> handle(std::static_pointer_cast<OperationData<T>>(shared_from_this()));
    for (auto& p : now) {
        if (!p.owned) {
            Guard("operation completion", [&] { p.fn(handle); });
        } else if (Component* owner = p.owner.Get()) {
            Guard(owner, "operation completion", [&] { p.fn(handle); });
        }
    }
}

}  // namespace engine
