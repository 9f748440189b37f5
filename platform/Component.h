#pragma once
// Components live on objects. Behaviour adds the enabled flag, the lifecycle callbacks, timed
// routines and delayed calls by name.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/TypeKey.h"

namespace engine {

class Object;
class Transform;
class Collider;
class Component;
struct Collision;
struct TypeInfo;

template <class T>
const TypeInfo* TypeOf();
// The type registered under `key`, or null.
const TypeInfo* FindRegisteredType(const void* key);
template <class T>
T* ComponentAs(Component* c);

class Component : public Handled {
public:
    Component() = default;
    virtual ~Component() = default;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    const TypeInfo& Type() const { return *type_; }
    // Its registered type is `type` or derives from it.
    bool IsA(const TypeInfo& type) const { return type_ == &type || InheritsFrom(type); }
    const std::string& TypeName() const;
    // "Path/To/Object#Type", for logs.
    std::string DebugPath() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    Ref<T> GetComponent() const;

    uint64_t CreationSeq() const { return seq_; }
    int ExecutionOrder() const;
    bool IsCreated() const { return created_; }

private:
    friend class Engine;
    friend class Object;
    friend class Behaviour;
    friend class SceneBuilder;

    template <class T>
    friend T* ComponentAs(Component* c);

    bool InheritsFrom(const TypeInfo& type) const;

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t seq_ = 0;
    bool created_ = false;  // OnCreate has run
};

class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabledLive_; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnApplicationPause(bool) {}

    // Runs the routine at once up to its first wait. Refused (with an error line) on an inactive
    // object: the returned handle is then empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls the method registered under `name` after `delay` scaled seconds, never inside this call.
    void Invoke(std::string_view name, float delay);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    bool HasStarted() const { return started_; }

private:
    friend class Engine;
    friend class RoutineScheduler;
    friend class DelayedCalls;

    bool enabled_ = true;
    bool enabledLive_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    uint8_t listMask_ = 0;      // which per-frame lists hold it
    uint32_t routineCount_ = 0;
    void* newestRoutine_ = nullptr;  // the scheduler's list of this behaviour's routines
    uint32_t delayedCount_ = 0;      // calls pending for it
    uint64_t delayedCancelSeq_ = 0;  // its calls made before this one were all cancelled
};

namespace detail {
// Fails when a component is a `type` by C++ but not by its registration (its type registered with
// a base above `type`), which lookups by registered type would miss.
void CheckRegisteredBase(const Component& c, const TypeInfo& type, bool isCppInstance);
}  // namespace detail

// `c` as a T, or null. A type the registry knows is told by the components' registered types, an
// interface it does not know by dynamic_cast (whose type-name compares are a cost in the frame).
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        static const TypeInfo* type = nullptr;  // once registered, registered for good
        if (!type) type = FindRegisteredType(KeyOf<std::remove_cv_t<T>>());
        if (type && c->type_) {
            const bool is = c->IsA(*type);
#ifndef NDEBUG
            detail::CheckRegisteredBase(*c, *type, dynamic_cast<T*>(c) != nullptr);
#endif
            return is ? static_cast<T*>(c) : nullptr;
        }
    }
    return dynamic_cast<T*>(c);
}

}  // namespace engine
