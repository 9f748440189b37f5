#pragma once
// An ordered list of callbacks that can be removed by id. Each call runs inside the failure
// boundary; a callback removed while the list is raised is skipped, one added waits for the next raise.
#include <algorithm>
#include <deque>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/EngineError.h"

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    CallbackList() : impl_(std::make_shared<Impl>()) {}
    ~CallbackList() {
        // A raise in progress holds the entries; emptying them stops it after the current call.
        if (impl_) impl_->entries.clear();
    }
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;
    CallbackList(CallbackList&& other) noexcept
        : impl_(std::exchange(other.impl_, std::make_shared<Impl>())) {}
    CallbackList& operator=(CallbackList&& other) noexcept {
        if (this != &other) {
            impl_->entries.clear();
            impl_ = std::exchange(other.impl_, std::make_shared<Impl>());
        }
        return *this;
    }

    int Add(Callback fn) {
        const int id = impl_->nextId++;
        impl_->entries.push_back({id, std::make_shared<Callback>(std::move(fn))});
        return id;
    }
    void Remove(int id) {
        std::erase_if(impl_->entries, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { impl_->entries.clear(); }
    std::size_t Size() const { return impl_->entries.size(); }
    bool Empty() const { return impl_->entries.empty(); }

    // `where` names the call site in the log when a callback fails.
    void Raise(std::string_view where, const Args&... args) const {
        // Both copies keep the callbacks alive even if one of them destroys this list.
        std::shared_ptr<Impl> impl = impl_;
        if (impl->entries.empty()) return;
        // One snapshot buffer per nesting level, kept for the next raise: no allocation once warm.
        if (impl->depth == impl->snapshots.size()) impl->snapshots.emplace_back();
        std::vector<Entry>& snapshot = impl->snapshots[impl->depth++];
        snapshot.assign(impl->entries.begin(), impl->entries.end());
        for (const Entry& e : snapshot) {
            const bool present = std::any_of(impl->entries.begin(), impl->entries.end(),
                                             [&](const Entry& x) { return x.id == e.id; });
            if (!present) continue;
            Guard(where, [&] { (*e.fn)(args...); });
        }
        snapshot.clear();
        --impl->depth;
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Callback> fn;
    };
    struct Impl {
        std::vector<Entry> entries;
        int nextId = 1;
        // A deque, so a nested raise adding a level leaves the outer levels' buffers in place.
        std::deque<std::vector<Entry>> snapshots;
        std::size_t depth = 0;
    };
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
