/*
 * Turns the JSON of an animator controller into parameters, states and transitions that refer to
 * each other by index. Parsing runs in one direction: parameters, then states, then transitions,
 * because a transition can only be resolved against names already read. A small reader carries the
 * file name and current place through each step, so the first bad value ends the parse with a
 * ContentError that says where it is. Because everything is checked while loading, curve sampling
 * can rely on ordered keys. Object fields holding a controller name reach the loaded controller
 * through the animation system.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/Content.h"
#include "platform/FieldTraits.h"
#include "platform/animation/AnimationSystem.h"

namespace engine {

using nlohmann::json;

// An event without an argument yields one shared null value, which lives for the whole program, so
// the returned reference never points at a temporary.
const json& AnimationEvent::Arg() const {
    static const json none;
    return arg ? *arg : none;
}

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// Holds the first value before the first key and the last value after the last one. In between it
// finds the two keys around the time: with keys at 0 and 2 seconds, time 0.5 gives u = 0.25, a
// quarter of the way to the second value.
Vector3 AnimationCurve::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key later than the time. The two range checks above mean it is neither the first
    // key nor the end, so stepping back one is valid and u stays within 0..1.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto prev = next - 1;
    const float u = (time - prev->time) / (next->time - prev->time);
    return Vector3::LerpUnclamped(prev->value, next->value, u);
}

// A linear search giving the position in the list. Conditions store this position, so the order of
// the parameters must not change once transitions refer to them.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();

// Whether the number converts to an int without overflow.
bool InIntRange(const json& v) {
    if (v.is_number_integer()) return IntegerIn(v, kIntMin, kIntMax).has_value();
    const double d = v.get<double>();
    // A fraction is cut off towards zero when converted, so the limits are open and one wider than
    // int: 2147483647.5 still becomes 2147483647, while 2147483648 is refused.
    return std::isfinite(d) && d > static_cast<double>(kIntMin) - 1 && d < static_cast<double>(kIntMax) + 1;
}

// Reads one controller file, keeping where it is for error messages.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Never returns, so callers use a value straight after its check without a return of their
    // own. The parts join as file, place and message, for instance: Door.json: state "Open":
    // "length" must be 0 or more.
    [[noreturn]] void Fail(const std::string& message) const {
        throw ContentError(file_ + (where_.empty() ? "" : ": " + where_) + ": " + message);
    }

    // Called first on each object, since the accessors below look keys up and need an object. An
    // unknown key is an error, so a misspelt optional key is reported instead of quietly falling
    // back to its default.
    void Keys(const json& j, std::initializer_list<const char*> allowed) const {
        if (!j.is_object()) Fail(std::string("expected an object, found ") + JsonTypeName(j));
        for (auto& [k, v] : j.items())
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }))
                Fail("unknown key \"" + k + "\"");
    }
    std::string String(const json& j, const char* key) const {
        // Presence is tested first because indexing a const json object with a missing key is
        // undefined. The other accessors keep the same order.
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
            Fail(std::string("\"") + key + "\" must be a non-empty string");
        return j[key].get<std::string>();
    }
    float Number(const json& j, const char* key, float fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_number()) Fail(std::string("\"") + key + "\" must be a number");
        return Finite(j[key], key);
    }
    // Beyond the float range a number would become infinity.
    float Finite(const json& v, const char* key) const {
        std::optional<float> f = FiniteFloat(v);
        if (!f) Fail(std::string("\"") + key + "\" is beyond the float range: " + v.dump());
        return *f;
    }
    bool Bool(const json& j, const char* key, bool fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_boolean()) Fail(std::string("\"") + key + "\" must be true or false");
        return j[key].get<bool>();
    }
    // Returns a reference into the given json, or to a shared empty array when the key is absent,
    // so callers can loop over it directly. An explicit null is not a list and fails.
    const json& List(const json& j, const char* key) const {
        static const json empty = json::array();
        if (!j.contains(key)) return empty;
        if (!j[key].is_array()) Fail(std::string("\"") + key + "\" must be a list");
        return j[key];
    }
    Vector3 Vec3(const json& j) const {
        if (!j.is_array() || j.size() != 3 ||
            !std::all_of(j.begin(), j.end(), [](const json& x) { return x.is_number(); }))
            Fail("a key's \"value\" is a list of 3 numbers");
        return {Finite(j[0], "value"), Finite(j[1], "value"), Finite(j[2], "value")};
    }

    // Set by the reading functions as soon as an item's name or index is known, and cleared when a
    // named item is finished. An empty place is left out of the message.
    std::string where_;

private:
    std::string file_;
};

AnimatorParameter ReadParameter(Reader& r, const json& j) {
    r.Keys(j, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = r.String(j, "name");
    r.where_ = "parameter \"" + p.name + "\"";
    const std::string type = r.String(j, "type");
    // A missing default and an explicit null both arrive here as null, and then stand for 0 or
    // false.
    const json def = j.value("default", json());
    if (type == "float") {
        p.type = AnimatorParameterType::Float;
        if (!def.is_null() && !def.is_number()) r.Fail("the default of a float is a number");
        p.defaultFloat = def.is_null() ? 0.0f : r.Finite(def, "default");
    } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        // The range is checked before the conversion below, which would otherwise narrow a large
        // number without an error.
        if (!def.is_null() && !IntegerIn(def, kIntMin, kIntMax))
            r.Fail("the default of an int is an integer in the int range");
        p.defaultInt = def.is_null() ? 0 : def.get<int>();
    } else if (type == "bool" || type == "trigger") {
        // Bool and trigger share one default field; only the type tells them apart.
        p.type = type == "bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
        if (!def.is_null() && !def.is_boolean()) r.Fail("the default of a " + type + " is true or false");
        p.defaultBool = def.is_null() ? false : def.get<bool>();
    } else {
        r.Fail("unknown parameter type \"" + type + "\" (float, int, bool or trigger)");
    }
    r.where_.clear();
    return p;
}

// The caller's place stays set while this runs, so a bad curve is reported under the name of its
// state.
AnimationCurve ReadCurve(Reader& r, const json& j) {
    r.Keys(j, {"path", "property", "keys"});
    AnimationCurve c;
    if (j.contains("path")) {
        // Not read with String, because an empty path is valid here and means the animator's own
        // object.
        if (!j["path"].is_string()) r.Fail("a curve's \"path\" is a child path or \"\"");
        c.path = j["path"].get<std::string>();
    }
    const std::string prop = r.String(j, "property");
    if (prop == "localPosition")
        c.property = CurveProperty::LocalPosition;
    else if (prop == "localRotation")
        c.property = CurveProperty::LocalRotation;
    else if (prop == "localScale")
        c.property = CurveProperty::LocalScale;
    else
        r.Fail("unknown curve property \"" + prop + "\" (localPosition, localRotation or localScale)");
    for (auto& k : r.List(j, "keys")) {
        r.Keys(k, {"time", "value"});
        if (!k.contains("time") || !k["time"].is_number() || k["time"].get<double>() < 0)
            r.Fail("a key needs a \"time\" of 0 or more");
        if (!k.contains("value")) r.Fail("a key needs a \"value\"");
        const float t = r.Finite(k["time"], "time");
        // Compared after conversion to float, so two times that differ in the file but round to
        // the same float are refused too. Sample divides by the gap between neighbouring keys and
        // searches them in order, so times must strictly increase.
        if (!c.keys.empty() && t <= c.keys.back().time) r.Fail("key times must increase");
        c.keys.push_back({t, r.Vec3(k["value"])});
    }
    if (c.keys.empty()) r.Fail("a curve needs at least one key");
    return c;
}

AnimatorState ReadState(Reader& r, const json& j) {
    r.Keys(j, {"name", "length", "loop", "speed", "curves", "events"});
    AnimatorState s;
    s.name = r.String(j, "name");
    // Reserved because a transition's "from" gives this word its own meaning; a state of that name
    // could never be addressed there.
    if (s.name == "Any") r.Fail("\"Any\" names every state in transitions and cannot be a state");
    r.where_ = "state \"" + s.name + "\"";
    s.length = r.Number(j, "length", 1);
    // A length of 0 is allowed; the events of such a state can then only be at time 0.
    if (s.length < 0) r.Fail("\"length\" must be 0 or more");
    s.loop = r.Bool(j, "loop", false);
    s.speed = r.Number(j, "speed", 1);
    for (auto& c : r.List(j, "curves")) s.curves.push_back(ReadCurve(r, c));
    for (auto& e : r.List(j, "events")) {
        r.Keys(e, {"time", "method", "arg"});
        AnimationEvent ev;
        // The fallback of -1 lies outside the accepted range, so a missing time fails the same
        // check as a bad one.
        ev.time = r.Number(e, "time", -1);
        if (ev.time < 0 || ev.time > s.length)
            r.Fail("an event's \"time\" must lie within the clip (0 to its length)");
        ev.method = r.String(e, "method");
        const json arg = e.value("arg", json());
        if (!arg.is_null() && !arg.is_boolean() && !arg.is_number() && !arg.is_string())
            r.Fail("an event's \"arg\" is a bool, a number or a string");
        // The receiver may take an int: a number it cannot hold would be an undefined cast later.
        if (arg.is_number() && !InIntRange(arg))
            r.Fail("an event's \"arg\" must lie within the int range: " + arg.dump());
        // The pointer stays empty for a null argument, and Arg() turns that back into a null
        // value. Copies of the event share the one argument.
        if (!arg.is_null()) ev.arg = std::make_shared<const json>(arg);
        s.events.push_back(std::move(ev));
    }
    // Events may be listed in any order in the file. The stable sort keeps the file's order for
    // events at the same time.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    r.where_.clear();
    return s;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const json& j, const std::string& name,
                                                              const std::string& file) {
    Reader r(file);
    r.Keys(j, {"parameters", "states", "defaultState", "transitions"});
    auto c = std::make_shared<AnimatorController>();
    c->name_ = name;
    for (auto& p : r.List(j, "parameters")) {
        AnimatorParameter param = ReadParameter(r, p);
        // Looked up before the push, so the search cannot find the parameter itself. Names
        // therefore stay unique and each lookup has one possible answer.
        if (c->FindParameter(param.name) >= 0) r.Fail("parameter \"" + param.name + "\" is declared twice");
        c->parameters_.push_back(std::move(param));
    }
    for (auto& s : r.List(j, "states")) {
        AnimatorState state = ReadState(r, s);
        if (c->FindState(state.name) >= 0) r.Fail("state \"" + state.name + "\" is declared twice");
        c->states_.push_back(std::move(state));
    }
    // Checked before the default state, which stays at index 0, the first state, when the file
    // names none.
    if (c->states_.empty()) r.Fail("a controller needs at least one state");
    if (j.contains("defaultState")) {
        const std::string def = r.String(j, "defaultState");
        c->defaultState_ = c->FindState(def);
        if (c->defaultState_ < 0) r.Fail("default state \"" + def + "\" is not a state");
    }
    int index = 0;
    for (auto& t : r.List(j, "transitions")) {
        // Transitions have no name, so messages count them from 0 in file order.
        r.where_ = "transition " + std::to_string(index++);
        r.Keys(t, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
        AnimatorTransition tr;
        const std::string from = r.String(t, "from"), to = r.String(t, "to");
        tr.from = from == "Any" ? AnimatorTransition::kAnyState : c->FindState(from);
        // The test looks at the text, not only the index: kAnyState and a failed search are both
        // -1, and only the name tells them apart.
        if (from != "Any" && tr.from < 0) r.Fail("no state \"" + from + "\"");
        tr.to = c->FindState(to);
        if (tr.to < 0) r.Fail("no state \"" + to + "\"");
        tr.canTransitionToSelf = r.Bool(t, "canTransitionToSelf", false);
        // An explicit null counts as no exit time, the same as leaving the key out.
        if (t.contains("exitTime") && !t["exitTime"].is_null()) {
            tr.hasExitTime = true;
            tr.exitTime = r.Number(t, "exitTime", 1);
            if (tr.exitTime < 0) r.Fail("\"exitTime\" must be 0 or more");
        }
        for (auto& cond : r.List(t, "conditions")) {
            r.Keys(cond, {"parameter", "mode", "value"});
            AnimatorCondition ac;
            const std::string pname = r.String(cond, "parameter");
            ac.parameter = c->FindParameter(pname);
            if (ac.parameter < 0) r.Fail("no parameter \"" + pname + "\"");
            const AnimatorParameterType type = c->parameters_[static_cast<size_t>(ac.parameter)].type;
            const std::string mode = r.String(cond, "mode");
            struct Mode {
                const char* name;
                ConditionMode mode;
                bool numeric, forFloat, forInt, forBool, forTrigger;
            };
            // Which parameter types each mode accepts, and whether it needs a value. Floats take
            // only greater and less; the equality modes are for ints. A new mode needs a row here
            // to be usable in files.
            static const Mode modes[] = {
                {"greater", ConditionMode::Greater, true, true, true, false, false},
                {"less", ConditionMode::Less, true, true, true, false, false},
                {"equals", ConditionMode::Equals, true, false, true, false, false},
                {"notEquals", ConditionMode::NotEquals, true, false, true, false, false},
                {"true", ConditionMode::True, false, false, false, true, false},
                {"false", ConditionMode::False, false, false, false, true, false},
                {"trigger", ConditionMode::Trigger, false, false, false, false, true},
            };
            const Mode* m = nullptr;
            for (auto& candidate : modes)
                if (mode == candidate.name) m = &candidate;
            if (!m) r.Fail("unknown condition mode \"" + mode + "\"");
            const bool fits = (type == AnimatorParameterType::Float && m->forFloat) ||
                              (type == AnimatorParameterType::Int && m->forInt) ||
                              (type == AnimatorParameterType::Bool && m->forBool) ||
                              (type == AnimatorParameterType::Trigger && m->forTrigger);
            if (!fits)
                r.Fail("mode \"" + mode + "\" does not apply to the " + AnimatorParameterTypeName(type) +
                       " parameter \"" + pname + "\"");
            ac.mode = m->mode;
            if (m->numeric) {
                if (!cond.contains("value") || !cond["value"].is_number())
                    r.Fail("mode \"" + mode + "\" needs a \"value\"");
                // An int parameter compares with the value as an int.
                if (type == AnimatorParameterType::Int && !InIntRange(cond["value"]))
                    r.Fail("the value for the int parameter \"" + pname + "\" must lie within the int range");
                // Stored as a float for int parameters as well.
                ac.threshold = r.Finite(cond["value"], "value");
            } else if (cond.contains("value")) {
                // A value on a true, false or trigger condition is refused, since nothing would
                // compare against it.
                r.Fail("mode \"" + mode + "\" takes no \"value\"");
            }
            tr.conditions.push_back(ac);
        }
        // With neither, nothing would say when the transition is to be taken.
        if (tr.conditions.empty() && !tr.hasExitTime) r.Fail("a transition needs conditions or an exit time");
        c->transitions_.push_back(std::move(tr));
    }
    return c;
}

AnimatorControllerPtr LoadAnimatorController(std::string_view name) {
    return AnimationSystem::Current().Controller(name);
}

void FieldTraits<std::shared_ptr<const AnimatorController>>::Read(const json& j, AnimatorControllerPtr& out,
                                                                  LoadContext& ctx) {
    // Cleared first, so a null field, or a load that throws, leaves no earlier controller behind.
    out.reset();
    if (j.is_null()) return;
    if (!j.is_string())
        ctx.Fail(std::string("expected an animator controller name, found ") + JsonTypeName(j));
    // The loader's message names the controller file; passing it through the context reports it as
    // a failure of the field being read.
    try {
        out = LoadAnimatorController(j.get<std::string>());
    } catch (const ContentError& e) {
        ctx.Fail(e.what());
    }
}

}  // namespace engine
