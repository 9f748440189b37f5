#include "platform/ui/ValueEvent.h"

#include "platform/Log.h"

namespace engine {

namespace {

Arg ReadFixedArg(const nlohmann::json& j, ArgKind kind, const std::string& method, LoadContext& ctx) {
    auto fail = [&](const char* what) { ctx.Fail("argument of " + method + " must be " + what); };
    switch (kind) {
        case ArgKind::None: return std::monostate{};
        case ArgKind::Bool:
            if (!j.is_boolean()) fail("a bool");
            return j.get<bool>();
        case ArgKind::Int:
            if (!j.is_number_integer()) fail("an integer");
            return j.get<int>();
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

}  // namespace

void ReadValueBindings(const nlohmann::json& j, ArgKind valueKind, std::vector<ValueBinding>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of bindings");
    // Slots now, filled by the fixups: a template copy's override then replaces the template's
    // bindings instead of adding to them.
    out.clear();
    out.resize(j.size());
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        ctx.field = field + "[" + std::to_string(i) + "]";
        if (!e.is_object()) ctx.Fail("a binding is an object with \"target\" and \"method\"");
        for (auto& [k, v] : e.items())
            if (k != "target" && k != "method" && k != "arg") ctx.Fail("unknown binding key \"" + k + "\"");
        if (!e.contains("target") || !e["target"].is_string()) ctx.Fail("binding needs a \"target\" path#Type");
        if (!e.contains("method") || !e["method"].is_string()) ctx.Fail("binding needs a \"method\" name");
        std::string target = e["target"].get<std::string>();
        std::string method = e["method"].get<std::string>();
        nlohmann::json arg = e.value("arg", nlohmann::json());
        const auto hash = target.find('#');
        if (hash == std::string::npos) ctx.Fail("a value event binds a component method: use \"path#Type\"");
        ctx.Defer([&out, i, target, method, arg, hash, valueKind](LoadContext& c) {
            const std::string typeName = target.substr(hash + 1);
            const TypeInfo* type = Registry::Global().Find(typeName);
            if (!type) c.Fail("unknown type \"" + typeName + "\"");
            Component* comp = ResolveComponent(c, target, *type);
            ValueBinding b;
            b.methodName = method;
            b.method = comp->Type().FindMethod(method);
            if (!b.method) c.Fail("unknown method \"" + method + "\" on " + comp->TypeName());
            b.component = comp;
            const ArgKind kind = b.method->arg;
            if (arg.is_null()) {
                b.passValue = kind == valueKind;
                if (!b.passValue && kind != ArgKind::None)
                    c.Fail("method \"" + method + "\" takes a " + ArgKindName(kind) + ": give it an \"arg\"");
            } else {
                if (kind == ArgKind::None) c.Fail("method \"" + method + "\" takes no argument");
                b.arg = ReadFixedArg(arg, kind, method, c);
            }
            if (i < out.size()) out[i] = std::move(b);
        });
    }
    ctx.field = field;
}

void CallValueBinding(const ValueBinding& b, const Arg& value) {
    if (!b.method) return;
    Component* target = b.component.Get();
    if (!target) {
        Log::Error("value event target of " + b.methodName + " is missing");
        return;
    }
    Guard(target, b.methodName, [&] { b.method->call(*target, b.passValue ? value : b.arg); });
}

}  // namespace engine
