#pragma once
// How each supported field type is read from content JSON. Wrong JSON types are load errors.
// Only declarations of the JSON library here: the readers live in FieldTraits.cpp, and the
// templates reach the JSON through the small helpers below.
#include <concepts>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/LayerMask.h"
#include "platform/LoadContext.h"
#include "platform/Object.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// Give an enum names in content by specialising EnumNames with a `values` array of
// {name, value} pairs. Without it, the enum reads as its integer.
template <class E>
struct EnumNames;

// A data asset loaded by name from content/assets, shared by every field that names it.
template <class T>
using AssetRef = std::shared_ptr<T>;

int LayerFromName(const LoadContext& ctx, std::string_view name);
const char* JsonTypeName(const nlohmann::json& j);
float ReadFloat(const nlohmann::json& j, LoadContext& ctx);
// The integer in `j` when it lies in lo..hi; else fails naming the value and the range. Content
// integers are never wrapped: 2147483648 in an int field is an error, not the smallest int.
long long ReadInteger(const nlohmann::json& j, long long lo, long long hi, LoadContext& ctx);
// The same test without a location: nullopt when `j` is no integer or lies outside lo..hi.
std::optional<long long> IntegerIn(const nlohmann::json& j, long long lo, long long hi);
// The number in `j` as a float; nullopt when it is no number or beyond the float range.
std::optional<float> FiniteFloat(const nlohmann::json& j);

namespace detail {
// For the templates below, which see only declarations of the JSON types.
struct EnumName {
    std::string_view name;
    long long value;
};
// An enum read as its integer (within lo..hi) or, when `names` is given, by one of its names.
long long ReadEnum(const nlohmann::json& j, std::span<const EnumName> names, bool named, long long lo, long long hi,
                   LoadContext& ctx);
// The reference text in `j`; false for null. Anything else fails with `expected`.
bool ReadReference(const nlohmann::json& j, std::string& out, const char* expected, LoadContext& ctx);
// The length of the list in `j` (fails when it is none) and its elements.
size_t ListSize(const nlohmann::json& j, LoadContext& ctx);
const nlohmann::json& ListItem(const nlohmann::json& j, size_t index);
}  // namespace detail
// Resolves `path` or `path#Type` to a component of `type` (or derived) in a deferred fixup.
Component* ResolveComponent(LoadContext& ctx, std::string_view ref, const TypeInfo& type);
Object* ResolveObject(LoadContext& ctx, std::string_view ref);

template <>
struct FieldTraits<bool> {
    static const char* Name() { return "bool"; }
    static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx);
};

template <>
struct FieldTraits<int> {
    static const char* Name() { return "int"; }
    static void Read(const nlohmann::json& j, int& out, LoadContext& ctx);
};

template <>
struct FieldTraits<float> {
    static const char* Name() { return "float"; }
    static void Read(const nlohmann::json& j, float& out, LoadContext& ctx);
};

template <>
struct FieldTraits<std::string> {
    static const char* Name() { return "string"; }
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx);
};

template <>
struct FieldTraits<Vector2> {
    static const char* Name() { return "Vector2"; }
    static void Read(const nlohmann::json& j, Vector2& out, LoadContext& ctx);
};

template <>
struct FieldTraits<Vector3> {
    static const char* Name() { return "Vector3"; }
    static void Read(const nlohmann::json& j, Vector3& out, LoadContext& ctx);
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static const char* Name() { return "Quaternion"; }
    static void Read(const nlohmann::json& j, Quaternion& out, LoadContext& ctx);
};

template <>
struct FieldTraits<Color> {
    static const char* Name() { return "Color"; }
    static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
};

// A mask is an integer or a list of layer names.
template <>
struct FieldTraits<LayerMask> {
    static const char* Name() { return "LayerMask"; }
    static void Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

namespace detail {
// An enum's names in content with their values (none for an enum read as its integer).
template <class E>
std::span<const EnumName> EnumNameList() {
    if constexpr (NamedEnum<E>) {
        static const std::vector<EnumName> names = [] {
            std::vector<EnumName> v;
            for (auto& [name, value] : EnumNames<E>::values)
                v.push_back({name, static_cast<long long>(static_cast<std::underlying_type_t<E>>(value))});
            return v;
        }();
        return names;
    } else {
        return {};
    }
}
}  // namespace detail

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* Name() { return "enum"; }
    static void Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
        using U = std::underlying_type_t<E>;
        static_assert(sizeof(U) < sizeof(long long) || std::is_signed_v<U>, "enum too wide for content");
        out = static_cast<E>(static_cast<U>(detail::ReadEnum(j, detail::EnumNameList<E>(), NamedEnum<E>,
                                                             std::numeric_limits<U>::min(),
                                                             std::numeric_limits<U>::max(), ctx)));
    }
};

template <>
struct FieldTraits<Ref<Object>> {
    static const char* Name() { return "Object"; }
    static void Read(const nlohmann::json& j, Ref<Object>& out, LoadContext& ctx);
};

template <>
struct FieldTraits<Ref<Transform>> {
    static const char* Name() { return "Transform"; }
    static void Read(const nlohmann::json& j, Ref<Transform>& out, LoadContext& ctx);
};

// A reference to a component, written "Path/To/Object" or "Path/To/Object#Type". T may be
// incomplete here: the registry casts through its registration.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<!std::is_same_v<T, Object> && !std::is_same_v<T, Transform>>> {
    static const char* Name() { return "Component"; }
    static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        out.Reset();
        std::string ref;
        if (!detail::ReadReference(j, ref, "expected a component reference \"path#Type\"", ctx)) return;
        ctx.Defer([&out, ref = std::move(ref)](LoadContext& c) {
            const TypeInfo* type = Registry::Global().FindByKey(KeyOf<T>());
            if (!type) c.Fail("the field's component type " + std::string(CppTypeName<T>()) + " is not registered");
            Component* comp = ResolveComponent(c, ref, *type);
            out = Ref<T>::FromParts(static_cast<T*>(type->castFromComponent(comp)), comp->Handle());
        });
    }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static const char* Name() { return "Asset"; }
    static void Read(const nlohmann::json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
        out.reset();
        std::string name;
        if (!detail::ReadReference(j, name, "expected an asset name", ctx)) return;
        const TypeInfo* type = Registry::Global().FindByKey(KeyOf<T>());
        if (!type) ctx.Fail("the field's asset type " + std::string(CppTypeName<T>()) + " is not registered");
        out = std::static_pointer_cast<T>(ctx.LoadAsset(name, *type));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string NameString() { return std::string("list of ") + FieldTraits<T>::Name(); }
    static const char* Name() { return "list"; }
    static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        const size_t count = detail::ListSize(j, ctx);
        // Sized once: deferred reference fixups point into the elements.
        out.clear();
        out.resize(count);
        std::string field = ctx.field;
        for (size_t i = 0; i < count; ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldTraits<T>::Read(detail::ListItem(j, i), out[i], ctx);
        }
        ctx.field = field;
    }
};

// A small record: a plain struct with a static Describe listing its fields.
template <class R>
    requires(std::is_class_v<R> && detail::HasDescribe<R> && !std::is_base_of_v<Component, R>)
struct FieldTraits<R> {
    static const char* Name() { return "record"; }
    static const TypeInfo& Info() {
        static const TypeInfo info = [] {
            TypeInfo i;
            i.category = TypeCategory::Record;
            TypeBuilder<R> b(i);
            R::Describe(b);
            return i;
        }();
        return info;
    }
    static void Read(const nlohmann::json& j, R& out, LoadContext& ctx);
};

void ReadRecordFields(const TypeInfo& info, void* self, const nlohmann::json& j, LoadContext& ctx);

template <class R>
    requires(std::is_class_v<R> && detail::HasDescribe<R> && !std::is_base_of_v<Component, R>)
void FieldTraits<R>::Read(const nlohmann::json& j, R& out, LoadContext& ctx) {
    ReadRecordFields(Info(), &out, j, ctx);
}

}  // namespace engine

// Each field type's look in the content schema, beside its traits.
#include "platform/FieldSchema.h"
