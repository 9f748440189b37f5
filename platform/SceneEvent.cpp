/*
 * Raises scene events and reads their bindings from JSON. Read checks the shape of an entry and
 * defers the rest; the deferred step resolves the target, picks a method, converts the argument
 * and adds the binding. Raise runs the bindings in order and the listeners after them, while
 * CallMethod makes a single call by name. The readers depend on ctx.Fail not returning, because
 * the code after a check uses the value as valid.
 */
#include "platform/SceneEvent.h"

#include <limits>
#include <vector>

#include "platform/BindingEntry.h"
#include "platform/Log.h"
#include "platform/Suggest.h"

namespace engine {

void SceneEvent::Raise() const {
    // Copies: a binding may destroy this event's owner.
    std::vector<EventBinding> bindings = bindings_;
    // Taken before the first binding runs, because after that this event may be gone: from here on
    // only locals are read.
    const auto listeners = listeners_.Hold();
    for (auto& b : bindings) {
        // A method pointer marks a component binding; without one the binding is for the object
        // itself. A missing target is logged and the remaining bindings still run.
        if (b.method) {
            Component* target = b.component.Get();
            if (!target) {
                Log::Failure("scene event target of " + b.methodName + " is missing");
                continue;
            }
            Guard(target, b.methodName, [&] { b.method->call(*target, b.arg); });
        } else if (Object* o = b.object.Get()) {
            try {
                if (b.methodName == "SetActive") o->SetActive(std::get<bool>(b.arg));
            } catch (const std::exception& e) {
                ReportFailure(o, b.methodName, e);
            } catch (...) {
                ReportFailure(o, b.methodName, UnknownFailure());
            }
        } else {
            Log::Failure("scene event target of " + b.methodName + " is missing");
        }
    }
    listeners.Raise("scene event listener");
}

bool CallMethod(Component& target, std::string_view method, const Arg& arg) {
    // An overload of the argument's own kind wins; failing that, whichever one the name alone
    // finds is called with the same argument.
    const MethodInfo* m = target.Type().FindMethod(method, KindOf(arg));
    if (!m) m = target.Type().FindMethod(method);
    if (!m) {
        Log::Failure("no method " + std::string(method) + " on " + target.DebugPath(), LogLevel::Warning);
        return false;
    }
    return Guard(&target, method, [&] { m->call(target, arg); });
}

namespace {

// The result is Bool for unknown names too, so the caller must test known before using it.
ArgKind ObjectMethodArg(std::string_view name, bool& known) {
    known = name == "SetActive";
    return ArgKind::Bool;
}

}  // namespace

BindingEntry ReadBindingEntry(const nlohmann::json& e, LoadContext& ctx) {
    if (!e.is_object()) ctx.Fail("a binding is an object with \"target\" and \"method\"");
    for (auto& [k, v] : e.items())
        if (k != "target" && k != "method" && k != "arg") ctx.Fail("unknown binding key \"" + k + "\"");
    if (!e.contains("target") || !e["target"].is_string()) ctx.Fail("binding needs a \"target\" path");
    if (!e.contains("method") || !e["method"].is_string()) ctx.Fail("binding needs a \"method\" name");
    // A missing "arg" becomes JSON null, the same as a written null, and the later steps take null
    // to mean that no argument was given.
    return {e["target"].get<std::string>(), e["method"].get<std::string>(), e.value("arg", nlohmann::json())};
}

Arg ReadBindingArg(const nlohmann::json& j, ArgKind kind, const std::string& method, LoadContext& ctx) {
    auto fail = [&](const char* what) { ctx.Fail("argument of " + method + " must be " + what); };
    switch (kind) {
        case ArgKind::None: return std::monostate{};
        case ArgKind::Bool:
            if (!j.is_boolean()) fail("a bool");
            return j.get<bool>();
        case ArgKind::Int:
            // A JSON 2.0 is a float to the parser and is refused here; the limits of int are
            // passed on to ReadInteger.
            if (!j.is_number_integer()) fail("an integer");
            return static_cast<int>(
                ReadInteger(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), ctx));
        case ArgKind::Float: return ReadFloat(j, ctx);
        case ArgKind::String:
            if (!j.is_string()) fail("a string");
            return j.get<std::string>();
        case ArgKind::Object:
        case ArgKind::Transform: {
            if (!j.is_string()) fail("an object path");
            Object* o = ResolveObject(ctx, j.get<std::string>());
            if (kind == ArgKind::Object) return Ref<Object>(o);
            return Ref<Transform>(&o->GetTransform());
        }
    }
    return std::monostate{};
}

void CheckRunsByName(LoadContext& ctx, const Component& target, const MethodInfo& method, const Arg& arg) {
    if (method.runs.empty()) return;
    std::string value;
    if (auto* i = std::get_if<int>(&arg))
        value = std::to_string(*i);
    else if (auto* str = std::get_if<std::string>(&arg))
        value = *str;
    else
        return;
    // With runs "Play{}" and argument 3, the name looked up is Play3. Only the first {} is
    // replaced, and a pattern without one is looked up as it stands.
    std::string name = method.runs;
    if (auto at = name.find("{}"); at != std::string::npos) name.replace(at, 2, value);
    if (!target.Type().FindMethod(name))
        ctx.Fail(method.name + " runs \"" + name + "\" by name, which " + target.TypeName() + " does not have");
}

const MethodInfo* PickMethod(const TypeInfo& type, std::string_view method, const nlohmann::json& arg,
                             ArgKind valueKind) {
    const std::vector<const MethodInfo*> all = type.FindMethods(method);
    // A lone candidate is returned whatever the argument is; a mismatch shows when the caller
    // checks the argument against the method's kind.
    if (all.size() <= 1) return all.empty() ? nullptr : all.front();
    std::vector<ArgKind> wanted;
    if (arg.is_null()) wanted = {valueKind, ArgKind::None};
    else if (arg.is_boolean()) wanted = {ArgKind::Bool};
    else if (arg.is_number_integer()) wanted = {ArgKind::Int, ArgKind::Float};
    else if (arg.is_number()) wanted = {ArgKind::Float};
    else if (arg.is_string()) wanted = {ArgKind::String, ArgKind::Object, ArgKind::Transform};
    // With the kinds in the outer loop, preference beats the order of the overloads: 3 takes an
    // Int overload before a Float one, while 3.5 matches only Float.
    for (ArgKind kind : wanted)
        for (const MethodInfo* m : all)
            if (m->arg == kind) return m;
    return all.front();
}

std::pair<Component*, const MethodInfo*> ResolveBindingMethod(LoadContext& ctx, const std::string& target,
                                                              const std::string& method, const nlohmann::json& arg,
                                                              ArgKind valueKind) {
    // "Root/Door#Lock" gives Lock. Without a '#', npos + 1 wraps to 0 and the whole target is
    // taken as the type name.
    const std::string typeName = target.substr(target.find('#') + 1);
    const TypeInfo* type = Registry::Global().Find(typeName);
    if (!type) ctx.Fail("unknown type \"" + typeName + "\"" + DidYouMeanComponentType(typeName));
    Component* comp = ResolveComponent(ctx, target, *type);
    const MethodInfo* m = PickMethod(comp->Type(), method, arg, valueKind);
    if (!m) ctx.Fail("unknown method \"" + method + "\" on " + comp->TypeName() + DidYouMean(method, MethodNames(comp->Type())));
    return {comp, m};
}

void FieldTraits<SceneEvent>::Read(const nlohmann::json& j, SceneEvent& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of bindings");
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.field = field + "[" + std::to_string(i) + "]";
        BindingEntry entry = ReadBindingEntry(j[i], ctx);
        // Targets are resolved later, when the deferred calls run. The entry is copied because it
        // dies with this turn of the loop; out is held by reference, so the event must stay at its
        // address until then.
        ctx.Defer([&out, entry](LoadContext& c) {
            const std::string& method = entry.method;
            EventBinding b;
            b.methodName = method;
            ArgKind kind;
            if (entry.target.find('#') == std::string::npos) {
                bool known = false;
                kind = ObjectMethodArg(method, known);
                if (!known) c.Fail("unknown object method \"" + method + "\" (use \"path#Type\" for a component)");
                b.object = ResolveObject(c, entry.target);
            } else {
                auto [comp, m] = ResolveBindingMethod(c, entry.target, method, entry.arg);
                b.component = comp;
                b.method = m;
                kind = m->arg;
            }
            // Tested before the conversion, which would report a missing argument as one of the
            // wrong type.
            if (kind != ArgKind::None && entry.arg.is_null())
                c.Fail("method \"" + method + "\" takes one " + ArgKindName(kind) + " argument");
            if (kind == ArgKind::None && !entry.arg.is_null()) c.Fail("method \"" + method + "\" takes no argument");
            b.arg = ReadBindingArg(entry.arg, kind, method, c);
            if (b.method) CheckRunsByName(c, *b.component.Get(), *b.method, b.arg);
            out.AddBinding(std::move(b));
        });
    }
    ctx.field = field;
}

}  // namespace engine
