#pragma once
// An event that carries a value (a slider's float, a toggle's bool). Content binds methods that
// take the value ({"target":"Menu#Settings","method":"SetVolume"}) or fixed-argument methods
// ({"target":..., "method":..., "arg": 2}); code adds listeners (a ListenerList, with its rule for
// changes during a raise). Every call runs inside Guard.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/FieldTraits.h"
#include "platform/ListenerList.h"
#include "platform/TypeRegistry.h"

namespace engine {

struct ValueBinding {
    Ref<Component> component;
    const MethodInfo* method = nullptr;
    std::string methodName;
    bool passValue = false;  // the method receives the event's value; else `arg`
    Arg arg;
};

// `valueKind` is what a bound method must take to receive the event's value.
void ReadValueBindings(const nlohmann::json& j, ArgKind valueKind, std::vector<ValueBinding>& out, LoadContext& ctx);
void CallValueBinding(const ValueBinding& binding, const Arg& value);

template <class T>
class ValueEvent {
public:
    using Listener = std::function<void(T)>;

    void Invoke(T value) const {
        // Copies: a binding may destroy this event's owner.
        std::vector<ValueBinding> bindings = bindings_;
        const auto listeners = listeners_.Hold();
        const Arg arg(std::in_place_type<T>, value);
        for (auto& b : bindings) CallValueBinding(b, arg);
        listeners.Raise("value event listener", value);
    }

    int AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    // Dropped once `owner` is destroyed.
    int AddListener(const Handled& owner, Listener listener) { return listeners_.Add(owner, std::move(listener)); }
    void RemoveListener(int id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t ListenerCount() const { return listeners_.Size(); }

    void AddBinding(ValueBinding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<ValueBinding>& Bindings() const { return bindings_; }

private:
    friend struct FieldTraits<ValueEvent<T>>;
    std::vector<ValueBinding> bindings_;
    ListenerList<T> listeners_;
};

using FloatEvent = ValueEvent<float>;
using BoolEvent = ValueEvent<bool>;

template <class T>
struct FieldTraits<ValueEvent<T>> {
    static const char* Name() { return "ValueEvent"; }
    static void Read(const nlohmann::json& j, ValueEvent<T>& out, LoadContext& ctx) {
        ReadValueBindings(j, ArgTraits<T>::kind, out.bindings_, ctx);
    }
};

template <class T>
struct FieldSchema<ValueEvent<T>> {
    static void Schema(nlohmann::json& out) { detail::SchemaBindings(out); }
    static void Write(const ValueEvent<T>&, nlohmann::json& out) { detail::WriteEmptyList(out); }
};

}  // namespace engine
