#pragma once
// The one ordered list of listeners behind every event (scene, value and service events, callback
// lists). Each call runs inside the failure boundary. The rule during a raise: a listener removed
// before its turn is skipped, one added waits for the next raise, and one bound to an owner is
// skipped once the owner is destroyed, then dropped from the list.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/EngineError.h"
#include "platform/Handle.h"

namespace engine {

template <class... Args>
class ListenerList {
    struct Impl;

public:
    using Callback = std::function<void(Args...)>;

    ListenerList() : impl_(std::make_shared<Impl>()) {}
    ~ListenerList() {
        // A raise in progress holds the entries; removing them stops it after the current call.
        if (impl_) impl_->RemoveAll();
    }
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ListenerList(ListenerList&& other) noexcept : impl_(std::exchange(other.impl_, std::make_shared<Impl>())) {}
    ListenerList& operator=(ListenerList&& other) noexcept {
        if (this != &other) {
            impl_->RemoveAll();
            impl_ = std::exchange(other.impl_, std::make_shared<Impl>());
        }
        return *this;
    }

    // Lives until removed by its id.
    int Add(Callback fn) { return impl_->Insert(HandleId{}, std::move(fn)); }
    // Also dropped once `owner` (an object or component) is destroyed, so the callback may use
    // the owner without checking that it still exists.
    int Add(const Handled& owner, Callback fn) { return impl_->Insert(owner.Handle(), std::move(fn)); }
    void Remove(int id) {
        std::erase_if(impl_->entries, [id](const Entry& e) { return e.id == id && e.Drop(); });
    }
    void Clear() { impl_->RemoveAll(); }
    // Listeners that would run now: an owner already destroyed counts no more.
    std::size_t Size() const {
        return static_cast<std::size_t>(
            std::count_if(impl_->entries.begin(), impl_->entries.end(), [](const Entry& e) { return e.Live(); }));
    }
    bool Empty() const { return Size() == 0; }

    // `where` names the call site in the log when a callback fails.
    void Raise(std::string_view where, const Args&... args) const { RaiseOn(impl_, where, args...); }

    // The listeners, kept for a raise that comes after code which may destroy this list (an
    // event's bindings may destroy the event's owner): once it is gone, the raise calls nothing.
    class Held {
    public:
        void Raise(std::string_view where, const Args&... args) const { RaiseOn(impl_, where, args...); }

    private:
        friend class ListenerList;
        explicit Held(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
        std::shared_ptr<Impl> impl_;
    };
    Held Hold() const { return Held(impl_); }

private:
    struct Slot {
        Callback fn;
        bool removed = false;
    };
    struct Entry {
        int id;
        HandleId owner;  // slot 0: bound to nothing
        std::shared_ptr<Slot> slot;

        bool Live() const { return !slot->removed && (owner.slot == 0 || HandleTable::IsAlive(owner)); }
        // Marks the entry removed for raises that still hold it; true, for erase_if.
        bool Drop() const {
            slot->removed = true;
            return true;
        }
    };
    struct Impl {
        std::vector<Entry> entries;
        int nextId = 1;
        // A deque, so a nested raise adding a level leaves the outer levels' buffers in place.
        std::deque<std::vector<Entry>> snapshots;
        std::size_t depth = 0;

        int Insert(HandleId owner, Callback fn) {
            DropDeadOwners();
            const int id = nextId++;
            entries.push_back({id, owner, std::make_shared<Slot>(Slot{std::move(fn)})});
            return id;
        }
        void RemoveAll() {
            for (const Entry& e : entries) e.Drop();
            entries.clear();
        }
        void DropDeadOwners() {
            std::erase_if(entries, [](const Entry& e) { return !e.Live() && e.Drop(); });
        }
    };

    static void RaiseOn(std::shared_ptr<Impl> impl, std::string_view where, const Args&... args) {
        // The copy of the pointer keeps the callbacks alive even if one of them destroys the list.
        if (impl->entries.empty()) return;
        // One snapshot buffer per nesting level, kept for the next raise: no allocation once warm.
        if (impl->depth == impl->snapshots.size()) impl->snapshots.emplace_back();
        std::vector<Entry>& snapshot = impl->snapshots[impl->depth++];
        snapshot.assign(impl->entries.begin(), impl->entries.end());
        for (const Entry& e : snapshot) {
            if (!e.Live()) continue;
            Guard(where, [&] { e.slot->fn(args...); });
        }
        snapshot.clear();
        if (--impl->depth == 0) impl->DropDeadOwners();
    }

    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
