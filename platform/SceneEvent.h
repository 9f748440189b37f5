#pragma once
// A parameterless event: bindings from content (target, method name, optional fixed argument)
// followed by listeners added in code (a ListenerList, with its rule for changes during a raise).
// Each call runs inside the failure boundary.
#include <functional>
#include <string>
#include <vector>

#include "platform/FieldTraits.h"
#include "platform/ListenerList.h"
#include "platform/TypeRegistry.h"

namespace engine {

struct EventBinding {
    Ref<Component> component;  // a component method, or
    Ref<Object> object;        // one of the object's own methods ("SetActive")
    const MethodInfo* method = nullptr;
    std::string methodName;
    Arg arg;
};

class SceneEvent {
public:
    using Listener = std::function<void()>;

    void Raise() const;
    int AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    // Dropped once `owner` is destroyed.
    int AddListener(const Handled& owner, Listener listener) { return listeners_.Add(owner, std::move(listener)); }
    void RemoveListener(int id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }

    void AddBinding(EventBinding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<EventBinding>& Bindings() const { return bindings_; }
    size_t ListenerCount() const { return listeners_.Size(); }

private:
    std::vector<EventBinding> bindings_;
    ListenerList<> listeners_;
};

// The component a "path#Type" target names and its method `method` that fits `arg` (see
// PickMethod); load errors otherwise.
std::pair<Component*, const MethodInfo*> ResolveBindingMethod(LoadContext& ctx, const std::string& target,
                                                              const std::string& method, const nlohmann::json& arg,
                                                              ArgKind valueKind = ArgKind::None);
// Of the methods named `method`, the one a binding with content argument `arg` calls: without an
// argument the one taking `valueKind` (an event's value) or none; a bool the bool one, an integer
// the int then the float one, a number the float one, a string the string, object then transform
// one. When none fits, the first of that name (whose argument check then reports the mismatch).
const MethodInfo* PickMethod(const TypeInfo& type, std::string_view method, const nlohmann::json& arg,
                             ArgKind valueKind = ArgKind::None);

// A bound method that runs another one by name from its argument (SetStep(3) runs Step3) needs
// that one on its target: a load error otherwise.
void CheckRunsByName(LoadContext& ctx, const Component& target, const MethodInfo& method, const Arg& arg);
// Calls a registered method by name on a component; false (and a warning) when it has none.
bool CallMethod(Component& target, std::string_view method, const Arg& arg = {});

template <>
struct FieldTraits<SceneEvent> {
    static const char* Name() { return "SceneEvent"; }
    static void Read(const nlohmann::json& j, SceneEvent& out, LoadContext& ctx);
};

template <>
struct FieldSchema<SceneEvent> {
    static void Schema(nlohmann::json& out) { detail::SchemaBindings(out); }
    static void Write(const SceneEvent&, nlohmann::json& out) { detail::WriteEmptyList(out); }
};

}  // namespace engine
