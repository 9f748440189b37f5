#pragma once
// How each supported field type is read from content JSON. Wrong JSON types are load errors.
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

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
// Resolves `path` or `path#Type` to a component of `type` (or derived) in a deferred fixup.
Component* ResolveComponent(LoadContext& ctx, std::string_view ref, const TypeInfo& type);
Object* ResolveObject(LoadContext& ctx, std::string_view ref);

template <>
struct FieldTraits<bool> {
    static const char* Name() { return "bool"; }
    static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail(std::string("expected a bool, found ") + JsonTypeName(j));
        out = j.get<bool>();
    }
};

template <>
struct FieldTraits<int> {
    static const char* Name() { return "int"; }
    static void Read(const nlohmann::json& j, int& out, LoadContext& ctx) {
        out = static_cast<int>(
            ReadInteger(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), ctx));
    }
};

template <>
struct FieldTraits<float> {
    static const char* Name() { return "float"; }
    static void Read(const nlohmann::json& j, float& out, LoadContext& ctx) { out = ReadFloat(j, ctx); }
};

template <>
struct FieldTraits<std::string> {
    static const char* Name() { return "string"; }
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail(std::string("expected a string, found ") + JsonTypeName(j));
        out = j.get<std::string>();
    }
};

namespace detail {
template <size_t N>
void ReadFloats(const nlohmann::json& j, float (&out)[N], size_t minCount, LoadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > N)
        ctx.Fail("expected an array of " + std::to_string(minCount == N ? N : minCount) +
                 (minCount == N ? "" : " to " + std::to_string(N)) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) out[i] = ReadFloat(j[i], ctx);
}
}  // namespace detail

template <>
struct FieldTraits<Vector2> {
    static const char* Name() { return "Vector2"; }
    static void Read(const nlohmann::json& j, Vector2& out, LoadContext& ctx) {
        float v[2]{};
        detail::ReadFloats(j, v, 2, ctx);
        out = {v[0], v[1]};
    }
};

template <>
struct FieldTraits<Vector3> {
    static const char* Name() { return "Vector3"; }
    static void Read(const nlohmann::json& j, Vector3& out, LoadContext& ctx) {
        float v[3]{};
        detail::ReadFloats(j, v, 3, ctx);
        out = {v[0], v[1], v[2]};
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static const char* Name() { return "Quaternion"; }
    static void Read(const nlohmann::json& j, Quaternion& out, LoadContext& ctx) {
        float v[3]{};
        detail::ReadFloats(j, v, 3, ctx);
        out = Quaternion::Euler(v[0], v[1], v[2]);
    }
};

template <>
struct FieldTraits<Color> {
    static const char* Name() { return "Color"; }
    static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
        float v[4]{0, 0, 0, 1};
        detail::ReadFloats(j, v, 3, ctx);
        out = {v[0], v[1], v[2], v[3]};
    }
};

// A mask is an integer or a list of layer names.
template <>
struct FieldTraits<LayerMask> {
    static const char* Name() { return "LayerMask"; }
    static void Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            out.value = static_cast<uint32_t>(ReadInteger(j, 0, std::numeric_limits<uint32_t>::max(), ctx));
            return;
        }
        if (!j.is_array()) ctx.Fail("expected a list of layer names or an integer mask");
        out.value = 0;
        for (auto& e : j) {
            if (!e.is_string()) ctx.Fail("expected a layer name");
            out.value |= 1u << LayerFromName(ctx, e.get<std::string>());
        }
    }
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* Name() { return "enum"; }
    static void Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            using U = std::underlying_type_t<E>;
            static_assert(sizeof(U) < sizeof(long long) || std::is_signed_v<U>, "enum too wide for content");
            const long long wide = ReadInteger(j, static_cast<long long>(std::numeric_limits<U>::min()),
                                               static_cast<long long>(std::numeric_limits<U>::max()), ctx);
            const U n = static_cast<U>(wide);
            if constexpr (NamedEnum<E>) {
                // A number must still name one of the values.
                bool known = false;
                for (auto& [name, value] : EnumNames<E>::values) known = known || static_cast<U>(value) == n;
                if (!known) ctx.Fail("enum value " + std::to_string(wide) + " names no value");
            }
            out = static_cast<E>(n);
            return;
        }
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                for (auto& [name, value] : EnumNames<E>::values)
                    if (j.get<std::string>() == name) {
                        out = value;
                        return;
                    }
                ctx.Fail("unknown enum value \"" + j.get<std::string>() + "\"");
            }
        }
        ctx.Fail(std::string("expected an enum value, found ") + JsonTypeName(j));
    }
};

template <>
struct FieldTraits<Ref<Object>> {
    static const char* Name() { return "Object"; }
    static void Read(const nlohmann::json& j, Ref<Object>& out, LoadContext& ctx) {
        out.Reset();
        if (j.is_null()) return;
        if (!j.is_string()) ctx.Fail("expected an object path");
        ctx.Defer([&out, path = j.get<std::string>()](LoadContext& c) { out = ResolveObject(c, path); });
    }
};

template <>
struct FieldTraits<Ref<Transform>> {
    static const char* Name() { return "Transform"; }
    static void Read(const nlohmann::json& j, Ref<Transform>& out, LoadContext& ctx) {
        out.Reset();
        if (j.is_null()) return;
        if (!j.is_string()) ctx.Fail("expected an object path");
        ctx.Defer([&out, path = j.get<std::string>()](LoadContext& c) {
            out = &ResolveObject(c, path)->GetTransform();
        });
    }
};

// A reference to a component, written "Path/To/Object" or "Path/To/Object#Type". T may be
// incomplete here: the registry casts through its registration.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<!std::is_same_v<T, Object> && !std::is_same_v<T, Transform>>> {
    static const char* Name() { return "Component"; }
    static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        out.Reset();
        if (j.is_null()) return;
        if (!j.is_string()) ctx.Fail("expected a component reference \"path#Type\"");
        ctx.Defer([&out, ref = j.get<std::string>()](LoadContext& c) {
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
        if (j.is_null()) return;
        if (!j.is_string()) ctx.Fail("expected an asset name");
        const TypeInfo* type = Registry::Global().FindByKey(KeyOf<T>());
        if (!type) ctx.Fail("the field's asset type " + std::string(CppTypeName<T>()) + " is not registered");
        out = std::static_pointer_cast<T>(ctx.LoadAsset(j.get<std::string>(), *type));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string NameString() { return std::string("list of ") + FieldTraits<T>::Name(); }
    static const char* Name() { return "list"; }
    static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail(std::string("expected a list, found ") + JsonTypeName(j));
        // Sized once: deferred reference fixups point into the elements.
        out.clear();
        out.resize(j.size());
        std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldTraits<T>::Read(j[i], out[i], ctx);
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
