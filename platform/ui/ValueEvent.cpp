/*
 * Turns a JSON list of bindings into callable entries and later makes the calls. Each element is
 * parsed at once, while a deferred fixup finds its component and method and checks the argument.
 * An entry read here gets its method from that fixup, so the call step skips a slot still without
 * one.
 */
#include "platform/ui/ValueEvent.h"

#include "platform/BindingEntry.h"
#include "platform/Log.h"
#include "platform/SceneEvent.h"

namespace engine {

void ReadValueBindings(const nlohmann::json& j, ArgKind valueKind, std::vector<ValueBinding>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of bindings");
    // Slots now, filled by the fixups: a template copy's override then replaces the template's
    // bindings instead of adding to them.
    out.clear();
    out.resize(j.size());
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.field = field + "[" + std::to_string(i) + "]";
        BindingEntry entry = ReadBindingEntry(j[i], ctx);
        if (entry.target.find('#') == std::string::npos)
            ctx.Fail("a value event binds a component method: use \"path#Type\"");
        // `i` and `entry` are copied because the fixup can run after this function has returned;
        // `out` is held by reference, so the vector must still exist at the same address then.
        ctx.Defer([&out, i, entry, valueKind](LoadContext& c) {
            const std::string& method = entry.method;
            const nlohmann::json& arg = entry.arg;
            auto [comp, m] = ResolveBindingMethod(c, entry.target, method, arg, valueKind);
            ValueBinding b;
            b.methodName = method;
            b.method = m;
            b.component = comp;
            const ArgKind kind = b.method->arg;
            // Without an "arg", a float method on a float event receives the event's value; a
            // method that takes nothing is also accepted.
            if (arg.is_null()) {
                b.passValue = kind == valueKind;
                if (!b.passValue && kind != ArgKind::None)
                    c.Fail("method \"" + method + "\" takes a " + ArgKindName(kind) + ": give it an \"arg\"");
            } else {
                if (kind == ArgKind::None) c.Fail("method \"" + method + "\" takes no argument");
                b.arg = ReadBindingArg(arg, kind, method, c);
                CheckRunsByName(c, *comp, *m, b.arg);
            }
            // A later read can have left a shorter list: index 2 against a size of 1 is dropped.
            if (i < out.size()) out[i] = std::move(b);
        });
    }
    ctx.field = field;
}

void CallValueBinding(const ValueBinding& b, const Arg& value) {
    if (!b.method) return;
    Component* target = b.component.Get();
    if (!target) {
        Log::Failure("value event target of " + b.methodName + " is missing");
        return;
    }
    Guard(target, b.methodName, [&] { b.method->call(*target, b.passValue ? value : b.arg); });
}

}  // namespace engine
