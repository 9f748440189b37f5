#pragma once
// An SDK event: its handlers are a ListenerList, with its rule for changes during a raise.
#include <functional>
#include <utility>

#include "platform/ListenerList.h"

namespace engine {

template <class... Args>
class ServiceEvent {
public:
    int Subscribe(std::function<void(Args...)> handler) { return handlers_.Add(std::move(handler)); }
    // Dropped once `owner` is destroyed: the SDKs outlive every scene.
    int Subscribe(const Handled& owner, std::function<void(Args...)> handler) {
        return handlers_.Add(owner, std::move(handler));
    }
    void Unsubscribe(int id) { handlers_.Remove(id); }
    void Raise(const Args&... args) const { handlers_.Raise("service event handler", args...); }
    size_t Count() const { return handlers_.Size(); }

private:
    ListenerList<Args...> handlers_;
};

}  // namespace engine
