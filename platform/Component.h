#pragma once
// Components live on objects. Behaviour adds the enabled flag, the lifecycle callbacks, timed
// routines and delayed calls by name.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Handle.h"
#include "platform/Routine.h"

namespace engine {

class Object;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

template <class T>
const TypeInfo* TypeOf();

class Component : public Handled {
public:
    Component() = default;
    virtual ~Component() = default;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    const TypeInfo& Type() const { return *type_; }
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

}  // namespace engine
