#pragma once
// An SDK event: handlers run in the order they were subscribed; removing one mid-raise is safe.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class ServiceEvent {
public:
    int Subscribe(std::function<void(Args...)> handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void Unsubscribe(int id) {
        for (auto& h : handlers_)
            if (h.first == id) h.second = nullptr;
    }
    void Raise(Args... args) {
        // A copy: a handler may subscribe or unsubscribe while the event runs.
        auto handlers = handlers_;
        for (auto& [id, fn] : handlers)
            if (fn && IsLive(id)) fn(args...);
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& h : handlers_) n += h.second ? 1 : 0;
        return n;
    }

private:
    bool IsLive(int id) const {
        for (auto& h : handlers_)
            if (h.first == id) return h.second != nullptr;
        return false;
    }
    std::vector<std::pair<int, std::function<void(Args...)>>> handlers_;
    int nextId_ = 1;
};

}  // namespace engine
