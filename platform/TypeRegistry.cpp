/*
 * Stores the type descriptions and answers lookups by name, by C++ type key and by member name.
 * Add creates each TypeInfo and enters it in two maps and a list in registration order; the name
 * map owns it, so its address stays fixed as more types arrive. Member lookups start at the type
 * itself and follow the base pointers, so a derived member is found before a base one of the same
 * name.
 */
#include "platform/TypeRegistry.h"

#include <algorithm>
#include <iterator>

#include "platform/Component.h"

namespace engine {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
        case ArgKind::Transform: return "transform";
    }
    return "?";
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

ArgKind KindOf(const Arg& arg) {
    // Listed in the order of the alternatives in Arg, since index() picks the entry. The assertion
    // checks only the count, so reordering Arg means reordering this table too.
    static constexpr ArgKind kinds[] = {ArgKind::None,   ArgKind::Bool,   ArgKind::Int,      ArgKind::Float,
                                        ArgKind::String, ArgKind::Object, ArgKind::Transform};
    static_assert(std::size(kinds) == std::variant_size_v<Arg>);
    return kinds[arg.index()];
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, ArgKind arg) const {
    // The result points into the type's methods vector, so adding methods to that type later can
    // invalidate it.
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == methodName && m.arg == arg) return &m;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    // This searches the whole base chain first: a base's OpenDoor() wins over a derived
    // OpenDoor(bool).
    if (const MethodInfo* none = FindMethod(methodName, ArgKind::None)) return none;
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

std::vector<const MethodInfo*> TypeInfo::FindMethods(std::string_view methodName) const {
    std::vector<const MethodInfo*> out;
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == methodName &&
                std::none_of(out.begin(), out.end(), [&](const MethodInfo* o) { return o->arg == m.arg; }))
                out.push_back(&m);
    return out;
}

Registry& Registry::Global() {
    // Built on first use, so registration code may run before main without depending on
    // initialisation order.
    static Registry registry;
    return registry;
}

Registry::Registry() {
    // Component goes in first because Behaviour needs its address as base; RegisterComponent then
    // finds both by key.
    TypeInfo& component = Add("Component", KeyOf<Component>(), nullptr, TypeCategory::Component);
    component.castFromComponent = [](Component* c) -> void* { return c; };
    TypeInfo& behaviour = Add("Behaviour", KeyOf<Behaviour>(), &component, TypeCategory::Component);
    // The cast happens before the pointer becomes void*, since afterwards the compiler can no
    // longer adjust it to the right subobject.
    behaviour.castFromComponent = [](Component* c) -> void* { return static_cast<Behaviour*>(c); };
    behaviour.isBehaviour = true;
}

TypeInfo& Registry::Add(std::string name, const void* key, const TypeInfo* base, TypeCategory category) {
    // Checked before anything is stored, so a name clash leaves the registry unchanged.
    if (byName_.count(name)) throw EngineError("two types registered as " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->key = key;
    info->base = base;
    info->category = category;
    // Taken before the move below, which leaves `info` null.
    TypeInfo* raw = info.get();
    byName_.emplace(std::move(name), std::move(info));
    byKey_[key] = raw;
    ordered_.push_back(raw);
    return *raw;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::FindByKey(const void* key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

void Registry::SetExecutionOrder(std::string_view typeName, int order) {
    auto it = byName_.find(std::string(typeName));
    // An unknown name is ignored, so the type must be registered first. Types derived from it keep
    // their own order.
    if (it != byName_.end()) it->second->executionOrder = order;
}

}  // namespace engine
