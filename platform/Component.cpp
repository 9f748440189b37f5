/*
 * Forwards component and behaviour calls to the owning object, the type registry and the current
 * engine, whose routine scheduler and delayed calls do the timed work. Name, order and inheritance
 * come from the registered type info, with fallbacks for a component whose type is not set.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/EngineError.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/TypeRegistry.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }

const std::string& Component::TypeName() const {
    static const std::string unknown = "Component";
    return type_ ? type_->name : unknown;
}

// A component without an object still gives a log text, with "?" for the path.
std::string Component::DebugPath() const {
    return (object_ ? object_->Path() : std::string("?")) + "#" + TypeName();
}

bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

int Component::ExecutionOrder() const { return type_ ? type_->executionOrder : 0; }

bool Component::InheritsFrom(const TypeInfo& type) const { return type_ && type_->IsA(type); }

const TypeInfo* FindRegisteredType(const void* key) { return Registry::Global().FindByKey(key); }

namespace detail {
// Of the four combinations one throws: the C++ cast succeeded, but the registered bases do not
// lead to `type`.
void CheckRegisteredBase(const Component& c, const TypeInfo& type, bool isCppInstance) {
    if (!isCppInstance || c.IsA(type)) return;
    throw EngineError("component type " + c.TypeName() + " derives from " + type.name +
                      " but is registered with a base above it: register it with its nearest registered base");
}
}  // namespace detail

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // GetObject dereferences object_, so the component must be attached by now. On an object that
    // is not live just the flag changes.
    if (GetObject().IsLive()) Engine::Current().OnEnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle) Engine::Current().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() { Engine::Current().Routines().StopAll(*this); }

void Behaviour::Invoke(std::string_view name, float delay) {
    // The name is looked up at the time of the call; an unregistered one, or a method that takes
    // an argument, gives a warning and schedules nothing.
    const MethodInfo* m = Type().FindMethod(name);
    if (!m || m->arg != ArgKind::None) {
        Log::Failure("Trying to Invoke method: " + TypeName() + "." + std::string(name) +
                     " couldn't be called (" + DebugPath() + ")",
                     LogLevel::Warning);
        return;
    }
    Engine::Current().Delayed().Schedule(*this, *m, delay);
}

void Behaviour::CancelInvoke(std::string_view name) { Engine::Current().Delayed().Cancel(*this, name); }
void Behaviour::CancelInvoke() { Engine::Current().Delayed().Cancel(*this, {}); }
bool Behaviour::IsInvoking(std::string_view name) const {
    return Engine::Current().Delayed().IsPending(*this, name);
}

}  // namespace engine
