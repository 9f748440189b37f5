#pragma once
// An animator's state machine from content/animators/NAME.json: parameters, states (clip length,
// loop, keyed curves of local transforms, events at clip times) and transitions on parameters.
// Shared and never changed once loaded.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/FieldTraits.h"
#include "platform/math/Vector3.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

const char* AnimatorParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { Greater, Less, Equals, NotEquals, True, False, Trigger };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::Trigger;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    bool canTransitionToSelf = false;  // only for transitions from any state
};

enum class CurveProperty { LocalPosition, LocalRotation, LocalScale };

// Keys of a Vector3 property, interpolated linearly; rotations are Euler angles in degrees,
// interpolated per angle so that a swing past 180 degrees keeps its direction.
struct AnimationCurve {
    struct Key {
        float time;
        Vector3 value;
    };
    std::string path;  // "" for the animator's own object, else a child path ("Needle", "Arm/Hand")
    CurveProperty property = CurveProperty::LocalPosition;
    std::vector<Key> keys;

    Vector3 Sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    std::shared_ptr<const nlohmann::json> arg;  // null, bool, number or string (none: null)

    const nlohmann::json& Arg() const;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of the clip
    bool loop = false;
    float speed = 1;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time
};

class AnimatorController {
public:
    // Throws ContentError naming `file`.
    static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& j, const std::string& name,
                                                     const std::string& file);

    const std::string& Name() const { return name_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }
    // -1 when absent.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Loads (once per engine) content/animators/NAME.json.
AnimatorControllerPtr LoadAnimatorController(std::string_view name);

// A controller field names its file ("Door" for content/animators/Door.json), or is null.
template <>
struct FieldTraits<std::shared_ptr<const AnimatorController>> {
    static const char* Name() { return "AnimatorController"; }
    static void Read(const nlohmann::json& j, AnimatorControllerPtr& out, LoadContext& ctx);
};

template <>
struct FieldSchema<std::shared_ptr<const AnimatorController>> {
    static void Schema(nlohmann::json& out) { detail::SchemaReference(out, "animator", "name of a file in animators/"); }
    static void Write(const AnimatorControllerPtr&, nlohmann::json& out) { detail::WriteNull(out); }
};

}  // namespace engine
