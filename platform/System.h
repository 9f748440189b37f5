#pragma once
// An engine subsystem (physics, input, tweens, ...) hooks into the frame through these calls.
namespace engine {

class Engine;
class Object;
class Component;

class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame(float /*realDt*/) {}                 // input, before pending starts
    virtual void PhysicsStep(float /*fixedDt*/) {}               // after OnFixedUpdate and its routines
    virtual void Animate(float /*scaledDt*/) {}                  // after routines
    virtual void AdvanceTweens(float /*scaledDt*/, float /*realDt*/) {}
    virtual void EndFrame() {}                                   // after late update, before destruction
    virtual void ServicePump(float /*realDt*/) {}                // SDK answers, on real time
    virtual void OnComponentDestroyed(Component&) {}
    virtual void OnSceneUnloaded() {}
};

}  // namespace engine
