#include "platform/SceneEvent.h"

#include "platform/Log.h"

namespace engine {

void SceneEvent::Raise() const {
    // Copies: a handler may add or remove listeners, or destroy this event's owner.
    std::vector<EventBinding> bindings = bindings_;
    std::vector<Entry> listeners = listeners_;
    for (auto& b : bindings) {
        if (b.method) {
            Component* target = b.component.Get();
            if (!target) {
                Log::Error("scene event target of " + b.methodName + " is missing");
                continue;
            }
            Guard(target, b.methodName, [&] { b.method->call(*target, b.arg); });
        } else if (Object* o = b.object.Get()) {
            try {
                if (b.methodName == "SetActive") o->SetActive(std::get<bool>(b.arg));
            } catch (const std::exception& e) {
                ReportFailure(o, b.methodName, e);
            }
        } else {
            Log::Error("scene event target of " + b.methodName + " is missing");
        }
    }
    for (auto& l : listeners) Guard("scene event listener", [&] { l.fn(); });
}

int SceneEvent::AddListener(Listener listener) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void SceneEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

bool CallMethod(Component& target, std::string_view method, const Arg& arg) {
    const MethodInfo* m = target.Type().FindMethod(method);
    if (!m) {
        Log::Warning("no method " + std::string(method) + " on " + target.DebugPath());
        return false;
    }
    return Guard(&target, method, [&] { m->call(target, arg); });
}

namespace {

ArgKind ObjectMethodArg(std::string_view name, bool& known) {
    known = name == "SetActive";
    return ArgKind::Bool;
}

void ReadArg(const nlohmann::json& j, ArgKind kind, EventBinding& b, LoadContext& ctx) {
    switch (kind) {
        case ArgKind::None: b.arg = std::monostate{}; return;
        case ArgKind::Bool:
            if (!j.is_boolean()) ctx.Fail("argument of " + b.methodName + " must be a bool");
            b.arg = j.get<bool>();
            return;
        case ArgKind::Int:
            if (!j.is_number_integer()) ctx.Fail("argument of " + b.methodName + " must be an integer");
            b.arg = j.get<int>();
            return;
        case ArgKind::Float: b.arg = ReadFloat(j, ctx); return;
        case ArgKind::String:
            if (!j.is_string()) ctx.Fail("argument of " + b.methodName + " must be a string");
            b.arg = j.get<std::string>();
            return;
        case ArgKind::Object:
        case ArgKind::Transform: {
            if (!j.is_string()) ctx.Fail("argument of " + b.methodName + " must be an object path");
            Object* o = ResolveObject(ctx, j.get<std::string>());
            if (kind == ArgKind::Object)
                b.arg = Ref<Object>(o);
            else
                b.arg = Ref<Transform>(&o->GetTransform());
            return;
        }
    }
}

}  // namespace

void FieldTraits<SceneEvent>::Read(const nlohmann::json& j, SceneEvent& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of bindings");
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        ctx.field = field + "[" + std::to_string(i) + "]";
        if (!e.is_object()) ctx.Fail("a binding is an object with \"target\" and \"method\"");
        for (auto& [k, v] : e.items())
            if (k != "target" && k != "method" && k != "arg") ctx.Fail("unknown binding key \"" + k + "\"");
        if (!e.contains("target") || !e["target"].is_string()) ctx.Fail("binding needs a \"target\" path");
        if (!e.contains("method") || !e["method"].is_string()) ctx.Fail("binding needs a \"method\" name");
        nlohmann::json arg = e.value("arg", nlohmann::json());
        std::string target = e["target"].get<std::string>();
        std::string method = e["method"].get<std::string>();
        ctx.Defer([&out, target, method, arg](LoadContext& c) {
            EventBinding b;
            b.methodName = method;
            ArgKind kind;
            auto hash = target.find('#');
            if (hash == std::string::npos) {
                bool known = false;
                kind = ObjectMethodArg(method, known);
                if (!known) c.Fail("unknown object method \"" + method + "\" (use \"path#Type\" for a component)");
                b.object = ResolveObject(c, target);
            } else {
                const TypeInfo* type = Registry::Global().Find(target.substr(hash + 1));
                if (!type) c.Fail("unknown type \"" + target.substr(hash + 1) + "\"");
                Component* comp = ResolveComponent(c, target, *type);
                b.method = comp->Type().FindMethod(method);
                if (!b.method) c.Fail("unknown method \"" + method + "\" on " + comp->TypeName());
                kind = b.method->arg;
                b.component = comp;
            }
            if (kind != ArgKind::None && arg.is_null())
                c.Fail("method \"" + method + "\" takes one " + ArgKindName(kind) + " argument");
            if (kind == ArgKind::None && !arg.is_null()) c.Fail("method \"" + method + "\" takes no argument");
            ReadArg(arg, kind, b, c);
            out.AddBinding(std::move(b));
        });
    }
    ctx.field = field;
}

}  // namespace engine
