#pragma once
// The type registry: every component, asset and record type describes itself by name, with its
// fields (read from content) and methods (called by name from delayed calls and scene events).
// Registration is explicit: each library has a function that registers its types.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Handle.h"
#include "platform/TypeKey.h"

namespace engine {

class Component;
class Behaviour;
class Object;
class Transform;
class LoadContext;
struct TypeInfo;

// The argument of a method called by name: none, or one bool, int, float, string, object or transform.
enum class ArgKind { None, Bool, Int, Float, String, Object, Transform };
using Arg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>, Ref<Transform>>;
const char* ArgKindName(ArgKind kind);
// The kind of argument `arg` holds.
ArgKind KindOf(const Arg& arg);

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component& self, const Arg& arg)> call;
    // A method that runs another method of its component by name, built from its argument:
    // "Step{}" for SetStep(3) runs Step3, "{}" runs the method its string names. Empty: none.
    std::string runs;
};

// A problem a content check finds on one component: the field it concerns and what is wrong.
struct CheckProblem {
    std::string field;
    std::string message;
};
// What a type's code will ask of its content by name, checked by `game --check` on a built
// component (every method a chapter runs as "Step" + n must exist...).
using ComponentCheck = std::function<void(const Component& self, std::vector<CheckProblem>& problems)>;

// `self` is a Component* for component types, else a pointer to the asset or record itself.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> read;
    // For the content schema: the JSON Schema of the field's values (left null: any value), and
    // the field's value as content writes it (left discarded: none to show), read for defaults.
    void (*schema)(nlohmann::json& out) = nullptr;
    std::function<void(const void* self, nlohmann::json& out)> write;
};

enum class TypeCategory { Component, Asset, Record };

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    TypeCategory category = TypeCategory::Component;
    const void* key = nullptr;  // unique per C++ type, usable while the type is incomplete
    std::function<void*()> create;       // null for abstract types
    std::function<void(void*)> destroy;
    void* (*castFromComponent)(Component*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<ComponentCheck> checks;  // derived types inherit them
    int executionOrder = 0;
    bool isBehaviour = false;
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;

    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    const FieldInfo* FindField(std::string_view name) const;
    // Methods are told apart by name and argument kind: OpenDoor() and OpenDoor(bool) are two. A
    // type's method hides its base's of the same name and kind.
    const MethodInfo* FindMethod(std::string_view name, ArgKind arg) const;
    // The one without an argument when there is one, else the first of that name.
    const MethodInfo* FindMethod(std::string_view name) const;
    // Every method of that name, one per argument kind, the most derived type's first.
    std::vector<const MethodInfo*> FindMethods(std::string_view name) const;
};

// How a field type reads from content. Specialised in FieldTraits.h for every supported type.
template <class T, class Enable = void>
struct FieldTraits;

// How a field type looks in the content schema. Specialised in FieldSchema.h beside the traits;
// a type without one takes any value there and shows no default.
template <class T, class Enable = void>
struct FieldSchema {
    static void Schema(nlohmann::json&) {}
    static void Write(const T&, nlohmann::json&) {}
};

// Builder handed to each type's static `Describe` function.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member);

    template <class R, class... A>
    TypeBuilder& Method(std::string name, R (T::*fn)(A...));
    template <class R, class... A>
    TypeBuilder& Method(std::string name, R (T::*fn)(A...) const);

    // Marks the method registered last as running `pattern` by name (see MethodInfo::runs).
    TypeBuilder& Runs(std::string pattern) {
        info_.methods.back().runs = std::move(pattern);
        return *this;
    }
    // Adds a content check for what this type's code runs by name.
    TypeBuilder& Check(std::function<void(const T& self, std::vector<CheckProblem>& problems)> check) {
        info_.checks.push_back([check = std::move(check)](const Component& self, std::vector<CheckProblem>& p) {
            check(static_cast<const T&>(self), p);
        });
        return *this;
    }

    TypeInfo& Info() { return info_; }

private:
    TypeInfo& info_;
};

class Registry {
public:
    static Registry& Global();

    // Registers T under `name` with base B (B must already be registered, or be Component/Behaviour).
    // Registering the same type again returns the first registration.
    template <class T, class B>
    TypeInfo& RegisterComponent(std::string name);
    template <class T>
    TypeInfo& RegisterAsset(std::string name);
    template <class T>
    TypeInfo& RegisterRecord(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* FindByKey(const void* key) const;
    void SetExecutionOrder(std::string_view typeName, int order);
    const std::vector<TypeInfo*>& All() const { return ordered_; }

private:
    Registry();
    TypeInfo& Add(std::string name, const void* key, const TypeInfo* base, TypeCategory category);

    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<const void*, TypeInfo*> byKey_;
    std::vector<TypeInfo*> ordered_;
};

// The C++ name of T ("game::Door"), read from the compiler's function signature so that it works
// for incomplete types too; for error messages about types that were never registered.
template <class T>
constexpr std::string_view CppTypeName() {
    std::string_view sig = __PRETTY_FUNCTION__;
    const size_t start = sig.find("T = ");
    if (start == std::string_view::npos) return "(unknown type)";
    sig.remove_prefix(start + 4);
    return sig.substr(0, sig.find_first_of(";]"));
}

template <class T>
const TypeInfo* TypeOf() {
    const TypeInfo* info = Registry::Global().FindByKey(KeyOf<T>());
    if (!info) throw EngineError("type " + std::string(CppTypeName<T>()) + " is not registered");
    return info;
}

// Argument conversion for methods called by name.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool From(const Arg& a) { return std::get<bool>(a); }
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int From(const Arg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float From(const Arg& a) { return std::get<float>(a); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& From(const Arg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgTraits<std::string_view> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string_view From(const Arg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgTraits<Ref<Object>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static Ref<Object> From(const Arg& a) { return std::get<Ref<Object>>(a); }
};
template <>
struct ArgTraits<Ref<Transform>> {
    static constexpr ArgKind kind = ArgKind::Transform;
    static Ref<Transform> From(const Arg& a) { return std::get<Ref<Transform>>(a); }
};

template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldTraits<M>::Name();
    f.read = [member](void* self, const nlohmann::json& value, LoadContext& ctx) {
        T* t;
        if constexpr (std::is_base_of_v<Component, T>)
            t = static_cast<T*>(static_cast<Component*>(self));
        else
            t = static_cast<T*>(self);
        FieldTraits<M>::Read(value, t->*member, ctx);
    };
    f.schema = &FieldSchema<M>::Schema;
    f.write = [member](const void* self, nlohmann::json& out) {
        const T* t;
        if constexpr (std::is_base_of_v<Component, T>)
            t = static_cast<const T*>(static_cast<const Component*>(self));
        else
            t = static_cast<const T*>(self);
        FieldSchema<M>::Write(t->*member, out);
    };
    info_.fields.push_back(std::move(f));
    return *this;
}

template <class T>
template <class R, class... A>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, R (T::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 0) {
        m.arg = ArgKind::None;
        m.call = [fn](Component& self, const Arg&) { (static_cast<T&>(self).*fn)(); };
    } else {
        using First = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
        m.arg = ArgTraits<First>::kind;
        m.call = [fn](Component& self, const Arg& a) { (static_cast<T&>(self).*fn)(ArgTraits<First>::From(a)); };
    }
    info_.methods.push_back(std::move(m));
    return *this;
}

template <class T>
template <class R, class... A>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, R (T::*fn)(A...) const) {
    static_assert(sizeof...(A) == 0, "const methods called by name take no argument");
    MethodInfo m;
    m.name = std::move(name);
    m.call = [fn](Component& self, const Arg&) { (static_cast<const T&>(self).*fn)(); };
    info_.methods.push_back(std::move(m));
    return *this;
}

namespace detail {
template <class T>
concept HasDescribe = requires(TypeBuilder<T>& b) { T::Describe(b); };

// Name lookup comes before the access check: with a public Describe in a second base, naming
// Describe is ambiguous exactly when T has one of its own or inherits one, of whatever access.
struct PublicDescribe {
    static void Describe();
};
template <class T>
struct DescribeProbe : T, PublicDescribe {};
template <class T>
concept DeclaresDescribe = std::is_class_v<T> && !std::is_final_v<T> && !requires { &DescribeProbe<T>::Describe; };
// A Describe that the registry cannot call: private or protected. A base's public one that T
// inherits is fine (it describes the base, registered on its own).
template <class T>
concept HidesDescribe = DeclaresDescribe<T> && !HasDescribe<T> && !requires { &T::Describe; };

template <class T>
constexpr void CheckDescribe() {
    static_assert(!HidesDescribe<T>, "Describe must be public: the registry would skip it and register no fields");
}
}  // namespace detail

template <class T, class B>
TypeInfo& Registry::RegisterComponent(std::string name) {
    static_assert(std::is_base_of_v<B, T>);
    detail::CheckDescribe<T>();
    if (auto it = byKey_.find(KeyOf<T>()); it != byKey_.end()) return *it->second;
    const TypeInfo* base = FindByKey(KeyOf<B>());
    if (!base) throw EngineError("base type of " + name + " is not registered");
    TypeInfo& info = Add(std::move(name), KeyOf<T>(), base, TypeCategory::Component);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return static_cast<void*>(static_cast<Component*>(new T())); };
    }
    info.castFromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    info.isBehaviour = std::is_base_of_v<Behaviour, T>;
    // A type joins a per-frame list only when it (or a base) overrides that callback.
    // The overrides must be public for this test to see them.
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        info.hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Behaviour::*)()>;
        info.hasFixedUpdate = !std::is_same_v<decltype(&T::OnFixedUpdate), void (Behaviour::*)()>;
        info.hasLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Behaviour::*)()>;
        info.hasUpdate = info.hasUpdate || base->hasUpdate;
        info.hasFixedUpdate = info.hasFixedUpdate || base->hasFixedUpdate;
        info.hasLateUpdate = info.hasLateUpdate || base->hasLateUpdate;
    }
    if constexpr (detail::HasDescribe<T>) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
    return info;
}

template <class T>
TypeInfo& Registry::RegisterAsset(std::string name) {
    detail::CheckDescribe<T>();
    if (auto it = byKey_.find(KeyOf<T>()); it != byKey_.end()) return *it->second;
    TypeInfo& info = Add(std::move(name), KeyOf<T>(), nullptr, TypeCategory::Asset);
    info.create = [] { return static_cast<void*>(new T()); };
    info.destroy = [](void* p) { delete static_cast<T*>(p); };
    if constexpr (detail::HasDescribe<T>) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
    return info;
}

template <class T>
TypeInfo& Registry::RegisterRecord(std::string name) {
    detail::CheckDescribe<T>();
    if (auto it = byKey_.find(KeyOf<T>()); it != byKey_.end()) return *it->second;
    TypeInfo& info = Add(std::move(name), KeyOf<T>(), nullptr, TypeCategory::Record);
    if constexpr (detail::HasDescribe<T>) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
    return info;
}

}  // namespace engine
