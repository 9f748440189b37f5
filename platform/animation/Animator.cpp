/*
 * Runs an animator controller as a state machine that poses transforms and calls component methods
 * by name. Each step adds scaled time to the current state, applies its curves, fires the events
 * the step passed, then takes at most one transition. Every entry into a state goes through one
 * place that raises a serial number, which is how a step notices that an event handler redirected
 * it. Parameter values, curve targets and the current state are indexed like the controller's own
 * lists, so they are rebuilt whenever the controller changes, before anything reads them.
 */
#include "platform/animation/Animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ScratchList.h"
#include "platform/SceneEvent.h"
#include "platform/Time.h"
#include "platform/animation/AnimationSystem.h"

namespace engine {

namespace {
// Clip times are sums of float frame steps: an event at 0.5 s must fire on frame 30 at 60 fps.
constexpr double kSlack = 1e-6;
// A very short looping clip in a long frame still fires a bounded number of events.
constexpr int kMaxEventsPerStep = 256;

// Times te + k·length (k = 0, 1, ... for loops, only 0 otherwise) within (lo, hi].
template <class F>
void ForOccurrences(double te, double length, bool loop, double lo, double hi, F&& fn) {
    // A zero length would divide by zero below, so such a clip is treated like one that plays
    // once.
    if (!loop || length <= 0) {
        if (te > lo && te <= hi) fn(te);
        return;
    }
    // Starts at the first repeat after lo instead of counting from zero. With te 0.2, length 1 and
    // the range (2.5, 3.3], floor(2.3) + 1 gives k = 3, so the first time tried is 3.2. The max
    // keeps k from going negative when lo is -1.
    double k = std::max(0.0, std::floor((lo - te) / length) + 1);
    for (int n = 0; n < kMaxEventsPerStep; ++n, k += 1) {
        const double at = te + k * length;
        if (at > hi) break;
        // Rounding in the floor can land k on a time not past lo, which would repeat an occurrence
        // the previous step already reported.
        if (at > lo) fn(at);
    }
}
}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
    // Play is overloaded, so the cast below picks the form that takes only a state name.
    t.Field("controller", &Animator::controller_)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode)
        .Method("Play", static_cast<void (Animator::*)(std::string_view)>(&Animator::Play))
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        // Animation events call methods by name on the animator's object.
        .Check([](const Animator& self, std::vector<CheckProblem>& problems) {
            if (!self.controller_) return;
            for (auto& state : self.controller_->States())
                for (auto& event : state.events) {
                    bool received = false;
                    // Tests only that a method of this name exists; whether it can take the
                    // event's argument is settled when the event fires.
                    for (auto& c : self.GetObject().Components()) received = received || c->Type().FindMethod(event.method);
                    if (!received)
                        problems.push_back({"controller", "animation event " + event.method + " of state " + state.name +
                                                              " has no receiver on the object"});
                }
        });
}

std::string Animator::Where() const {
    return "Animator on '" + GetObject().Path() + "'";
}

// Brings the per-controller data in line with controller_, and returns at once when it already is.
// It is const and works on mutable members because getters can be the first call after the
// controller field was filled.
void Animator::EnsureReady() const {
    if (readyFor_ == controller_.get()) return;
    readyFor_ = controller_.get();
    values_.clear();
    curveTargets_.clear();
    curveWarned_.clear();
    // Without a controller the state stays -1, which the stepping and reading methods test before
    // they index the state list.
    state_ = -1;
    if (!controller_) return;
    // One value per parameter in the controller's order, so an index from FindParameter is valid
    // here too.
    for (auto& p : controller_->Parameters())
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    // One slot per curve of each state; the targets start empty and are looked up when the curve
    // is first applied.
    for (auto& s : controller_->States()) {
        curveTargets_.emplace_back(s.curves.size());
        curveWarned_.emplace_back(s.curves.size(), false);
    }
    state_ = controller_->DefaultState();
    time_ = 0;
    fresh_ = true;
    ++serial_;
}

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    // Done right away, so that values set after this call land in the new controller's parameters
    // and are not wiped by a later rebuild.
    EnsureReady();
}

void Animator::OnCreate() {
    AnimationSystem::Current();
}

void Animator::OnEnable() {
    EnsureReady();
    // Tracked once in its life; a second enable must not add it again, or it would advance twice a
    // frame.
    if (!tracked_) {
        tracked_ = true;
        AnimationSystem::Current().Track(*this);
    }
    // Like a fresh start of the clip; the parameters are left as they are.
    if (controller_) Enter(controller_->DefaultState(), 0);
}

// The serial grows even when the same state is entered again, so a handler that replays the
// current state still ends the running step.
void Animator::Enter(int state, double time) {
    state_ = state;
    time_ = time;
    // Only a start at time 0 lets events at time 0 fire. Entering at 0.5 s skips them, and also an
    // event at exactly 0.5 s.
    fresh_ = time <= 0;
    ++serial_;
}

// --- parameters --------------------------------------------------------------------------

int Animator::Param(std::string_view name, AnimatorParameterType wanted, const char* op) const {
    EnsureReady();
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warning(Where() + ": " + op + ": parameter '" + std::string(name) + "' does not exist" +
                     (controller_ ? "" : " (no controller)"));
        return -1;
    }
    const AnimatorParameterType type = controller_->Parameters()[static_cast<size_t>(i)].type;
    // A trigger may be read as a bool but not written as one, so SetBool on a trigger still warns.
    const bool readsTrigger = wanted == AnimatorParameterType::Bool &&
                              type == AnimatorParameterType::Trigger && std::string_view(op) == "GetBool";
    if (type != wanted && !readsTrigger) {
        Log::Warning(Where() + ": " + op + ": parameter '" + std::string(name) + "' is a " +
                     AnimatorParameterTypeName(type) + ", not a " + AnimatorParameterTypeName(wanted));
        return -1;
    }
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float, "SetFloat"); i >= 0)
        values_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Float, "GetFloat");
    return i < 0 ? 0.0f : values_[static_cast<size_t>(i)].f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int, "SetInteger"); i >= 0)
        values_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Int, "GetInteger");
    return i < 0 ? 0 : values_[static_cast<size_t>(i)].i;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool, "SetBool"); i >= 0)
        values_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::SetTrigger(std::string_view name) {
    // A trigger shares the bool slot of its value; the transition that consumes it clears the same
    // slot.
    if (int i = Param(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
        values_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
        values_[static_cast<size_t>(i)].b = false;
}
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// --- states ------------------------------------------------------------------------------

void Animator::Play(std::string_view state) {
    Play(state, 0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    EnsureReady();
    const int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Log::Warning(Where() + ": state '" + std::string(state) + "' could not be found" +
                     (controller_ ? "" : " (no controller)"));
        return;
    }
    const double length = controller_->States()[static_cast<size_t>(s)].length;
    // A negative start is raised to 0. For a clip of 2 s, 0.25 enters at 0.5 s. The pose is not
    // touched here; the next step applies the curves.
    Enter(s, std::max(0.0f, normalizedTime) * length);
}

bool Animator::HasState(std::string_view state) const {
    return controller_ && controller_->FindState(state) >= 0;
}

const std::string& Animator::CurrentStateName() const {
    // The method returns a reference, so the empty name needs storage that outlives the call.
    // Other names live in the controller and last only as long as it does.
    static const std::string none;
    EnsureReady();
    return state_ < 0 ? none : controller_->States()[static_cast<size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view state) const {
    return state_ >= 0 && CurrentStateName() == state;
}

float Animator::NormalizedTime() const {
    EnsureReady();
    if (state_ < 0) return 0;
    const double length = controller_->States()[static_cast<size_t>(state_)].length;
    // A clip without length counts as finished, which also avoids dividing by zero.
    return length > 0 ? static_cast<float>(time_ / length) : 1.0f;
}

// --- advancing ---------------------------------------------------------------------------

void Animator::Advance(float dt) {
    EnsureReady();
    if (state_ < 0) return;
    const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
    // Both speeds multiply: dt 0.02 at speed 1.5 in a state with speed 2 moves 0.06 s. A negative
    // product becomes 0, so the clip holds still and does not run backwards.
    const double step = std::max(0.0, static_cast<double>(dt) * speed * s.speed);
    const double prev = time_;
    const double next = prev + step;
    const bool fresh = fresh_;
    // The flag and the time are stored before any handler runs. A handler that calls Play sets
    // both anew, and writing them afterwards would undo its change.
    fresh_ = false;
    time_ = next;
    // Curves come before events, so handlers see the pose of this step.
    ApplyCurves(next);
    // False means a handler disabled, redirected or destroyed this animator, so no member may be
    // touched after it.
    if (!FireEvents(prev, next, fresh)) return;
    EvaluateTransitions(prev, next, fresh);
}

void Animator::ApplyCurves(double time) {
    const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
    if (s.curves.empty()) return;
    double t = time;
    if (s.loop && s.length > 0)
        t = std::max(0.0, time - s.length * std::floor((time + kSlack) / s.length));
    else
        t = std::min(time, static_cast<double>(s.length));
    auto& targets = curveTargets_[static_cast<size_t>(state_)];
    for (size_t i = 0; i < s.curves.size(); ++i) {
        const AnimationCurve& c = s.curves[i];
        Transform* target = targets[i].Get();
        // Covers both the first use and a target that has since gone; the path is then searched
        // again. An empty path means the animator's own transform.
        if (!target) {
            target = c.path.empty() ? &GetTransform() : GetTransform().Find(c.path);
            if (!target) {
                // Warns once per curve. The search itself repeats each step, so a child added
                // later is picked up.
                if (!curveWarned_[static_cast<size_t>(state_)][i]) {
                    curveWarned_[static_cast<size_t>(state_)][i] = true;
                    Log::Warning(Where() + ": state '" + s.name + "' animates '" + c.path +
                                 "', which is not a child");
                }
                continue;
            }
            targets[i] = target;
        }
        const Vector3 v = c.Sample(static_cast<float>(t));
        switch (c.property) {
            case CurveProperty::LocalPosition:
                target->SetLocalPosition(v);
                break;
            case CurveProperty::LocalRotation:
                // Rotation curves hold Euler angles, converted after sampling.
                target->SetLocalRotation(Quaternion::Euler(v));
                break;
            case CurveProperty::LocalScale:
                target->SetLocalScale(v);
                break;
        }
    }
}

bool Animator::FireEvents(double prev, double next, bool fresh) {
    const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
    if (s.events.empty()) return true;
    // The state's time 0 counts once, when it is first played.
    const double lo = fresh ? -1.0 : prev + kSlack;
    const double hi = next + kSlack;
    ScratchList<std::pair<double, size_t>> lease;
    std::vector<std::pair<double, size_t>>& due = *lease;
    for (size_t i = 0; i < s.events.size(); ++i)
        ForOccurrences(s.events[i].time, s.length, s.loop, lo, hi,
                       [&](double at) { due.emplace_back(at, i); });
    // Events were gathered one by one, so they are sorted into time order; equal times keep the
    // order of the state's list.
    std::sort(due.begin(), due.end());
    // The limit above holds for each event, this one for the whole step. Cutting after the sort
    // keeps the earliest.
    if (due.size() > static_cast<size_t>(kMaxEventsPerStep)) due.resize(kMaxEventsPerStep);
    const uint64_t serial = serial_;
    const AnimatorControllerPtr keep = controller_;  // a handler may swap the controller
    // A handler may destroy this animator, so self is tested first in the check below, before any
    // member is read.
    Ref<Animator> self(this);
    for (auto& [at, i] : due) {
        // state_ still names the state the list was built from, because any change of state raises
        // the serial and leaves the loop.
        CallEvent(keep->States()[static_cast<size_t>(state_)].events[i]);
        // A handler that disabled, deactivated or redirected this animator ends its step.
        if (!self || !IsActiveAndEnabled() || serial_ != serial || controller_ != keep) return false;
    }
    return true;
}

namespace {
// The event's argument in the form the method takes; false when it cannot be given.
bool EventArg(ArgKind kind, const nlohmann::json& j, Arg& out) {
    switch (kind) {
        case ArgKind::None:
            out = std::monostate{};
            return true;
        case ArgKind::Bool:
            // A string is refused, while null and other non-numeric values give false.
            if (j.is_string()) return false;
            out = j.is_boolean() ? j.get<bool>() : j.is_number() ? j.get<double>() != 0 : false;
            return true;
        case ArgKind::Int:
            if (j.is_string()) return false;
            if (j.is_number()) {
                // Checked when the controller loads; a number outside the int range never casts.
                const double d = j.get<double>();
                // Both bounds are exclusive because the cast drops the fraction: 2147483647.9
                // still fits as 2147483647. Written as a negated test, it also refuses NaN.
                if (!(d > -2147483649.0 && d < 2147483648.0)) return false;
                out = static_cast<int>(d);
            } else {
                out = j.is_boolean() ? static_cast<int>(j.get<bool>()) : 0;
            }
            return true;
        case ArgKind::Float:
            if (j.is_string()) return false;
            out = j.is_number() ? j.get<float>() : j.is_boolean() ? static_cast<float>(j.get<bool>()) : 0.0f;
            return true;
        case ArgKind::String:
            // A missing argument becomes an empty string; numbers and bools are not turned into
            // text.
            if (!j.is_null() && !j.is_string()) return false;
            out = j.is_string() ? j.get<std::string>() : std::string();
            return true;
        case ArgKind::Object:
        // JSON has no form for a reference to a scene object, so these kinds cannot be given.
        case ArgKind::Transform:
            return false;
    }
    return false;
}
}  // namespace

void Animator::CallEvent(const AnimationEvent& event) {
    // Handlers may add or destroy components, so the loop walks a list of refs taken beforehand
    // and skips those that have gone.
    ScratchList<Ref<Component>> lease;
    std::vector<Ref<Component>>& targets = *lease;
    for (auto& c : GetObject().Components()) targets.emplace_back(c.get());
    int receivers = 0;
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c) continue;
        const MethodInfo* m = PickMethod(c->Type(), event.method, event.Arg());
        if (!m) continue;
        // Counted before the argument is converted, so a method that cannot take the value gives
        // only the warning about the argument, not the one about a missing receiver.
        ++receivers;
        Arg arg;
        if (!EventArg(m->arg, event.Arg(), arg)) {
            Log::Warning(Where() + ": animation event '" + event.method + "' cannot pass " +
                         event.Arg().dump() + " to a method taking " + ArgKindName(m->arg) + " on " +
                         c->DebugPath());
            continue;
        }
        Guard(c, "animation event " + event.method, [&] { m->call(*c, arg); });
    }
    if (receivers == 0) Log::Failure(Where() + ": animation event '" + event.method + "' has no receiver", LogLevel::Warning);
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    const bool isInt =
        controller_->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    // Lets Greater and Less serve int and float parameters alike. Both are strict, so a value
    // equal to the threshold meets neither.
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case ConditionMode::Greater:
            return number > c.threshold;
        case ConditionMode::Less:
            return number < c.threshold;
        case ConditionMode::Equals:
            return v.i == static_cast<int>(c.threshold);
        case ConditionMode::NotEquals:
            return v.i != static_cast<int>(c.threshold);
        case ConditionMode::True:
            return v.b;
        case ConditionMode::False:
            return !v.b;
        case ConditionMode::Trigger:
            // Reads the trigger without clearing it, since another condition of the same
            // transition may still fail.
            return v.b;
    }
    return false;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double prev, double next, bool fresh) const {
    const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
    const double length = s.length;
    // A state without length has no point to wait for, so its exit is open at once.
    if (length <= 0) return true;
    // Here the exit time counts from entry, not within a cycle: 2.5 on a 2 s clip opens at 5 s and
    // stays open from then on.
    if (!s.loop || t.exitTime >= 1) return next / length + kSlack >= t.exitTime;
    // A loop offers an exit below 1 once per cycle, when its time passes that point.
    bool crossed = false;
    // With exit time 0.75 and a 2 s loop the exit opens at 1.5, 3.5 and 5.5 s. A condition that
    // turns true at 1.6 s waits for 3.5 s.
    ForOccurrences(t.exitTime * length, length, true, fresh ? -1.0 : prev + kSlack, next + kSlack,
                   [&](double) { crossed = true; });
    return crossed;
}

void Animator::EvaluateTransitions(double prev, double next, bool fresh) {
    const auto& all = controller_->Transitions();
    const AnimatorTransition* chosen = nullptr;
    // Transitions from any state are tried first, then the current state's, in file order.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (auto& t : all) {
            const bool any = t.from == AnimatorTransition::kAnyState;
            // The first pass keeps only transitions from any state, the second only those that
            // leave the current state.
            if (pass == 0 ? !any : (any || t.from != state_)) continue;
            // Without this, an any-state transition whose condition stays true would restart its
            // own target on each step.
            if (any && t.to == state_ && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && !ExitTimeReached(t, prev, next, fresh)) continue;
            // An empty condition list passes, so a transition with neither conditions nor an exit
            // time is taken on the first step.
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return Holds(c); }))
                continue;
            chosen = &t;
            break;
        }
    }
    if (!chosen) return;
    // Only triggers tested by the chosen transition are used up; others stay set for a later step.
    for (auto& c : chosen->conditions)
        if (c.mode == ConditionMode::Trigger) values_[static_cast<size_t>(c.parameter)].b = false;
    // The new state starts at 0, and time the step ran past the exit point is not carried over.
    Enter(chosen->to, 0);
    // Shows the new state's first pose in this same step. Its events at time 0 wait for the next
    // step, because fresh_ is still set.
    ApplyCurves(0);
}

}  // namespace engine
