#pragma once
// Plays an animator controller on its object: float, int, bool and trigger parameters by name,
// states with keyed curves and animation events, transitions on the parameters. It advances on
// scaled time times `speed`. Enabling it (or activating its object) starts the default state
// again but keeps the parameters, so values set right after an activation hold.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/FieldTraits.h"
#include "platform/TypeRegistry.h"
#include "platform/animation/AnimatorController.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::pair<const char*, AnimatorUpdateMode> values[] = {
        {"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
};

class Animator : public Behaviour {
public:
    static void Describe(TypeBuilder<Animator>& t);

    const AnimatorControllerPtr& Controller() const { return controller_; }
    // Parameters take the new controller's defaults and its default state starts.
    void SetController(AnimatorControllerPtr controller);

    // A parameter that does not exist, or has another type, logs a warning and changes nothing.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // Also reads whether a trigger is set.
    bool GetBool(std::string_view name) const;
    // Set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Jumps to the state at once; an unknown state logs a warning and changes nothing.
    void Play(std::string_view state);
    void Play(std::string_view state, float normalizedTime);
    bool HasState(std::string_view state) const;
    // Empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const;
    // Time in the current state over its clip length; grows past 1 (a loop counts its cycles).
    float NormalizedTime() const;

    void OnCreate() override;
    void OnEnable() override;

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

private:
    friend class AnimationSystem;
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void Advance(float dt);
    void EnsureReady() const;
    void Enter(int state, double time);
    // The parameter's index, or -1 after a warning.
    int Param(std::string_view name, AnimatorParameterType wanted, const char* op) const;
    bool Holds(const AnimatorCondition& c) const;
    bool ExitTimeReached(const AnimatorTransition& t, double prev, double next, bool fresh) const;
    bool FireEvents(double prev, double next, bool fresh);
    void CallEvent(const AnimationEvent& event);
    void EvaluateTransitions(double prev, double next, bool fresh);
    void ApplyCurves(double time);
    std::string Where() const;

    AnimatorControllerPtr controller_;
    // Built lazily for the controller in use, so content fields and code both work.
    mutable const AnimatorController* readyFor_ = nullptr;
    mutable std::vector<Value> values_;
    mutable int state_ = -1;
    mutable double time_ = 0;      // seconds in the state, times the speeds
    mutable bool fresh_ = true;    // the state's time 0 has not been played yet
    mutable uint64_t serial_ = 0;  // grows on every state change
    mutable std::vector<std::vector<Ref<Transform>>> curveTargets_;
    mutable std::vector<std::vector<bool>> curveWarned_;
    bool tracked_ = false;
};

}  // namespace engine
