#pragma once
// How each field type looks in the content schema that `game --schema` writes: a JSON Schema
// fragment for its values, and a value written back as content spells it (for defaults).
// Every type with FieldTraits should have one beside it; without, a field takes any value and
// shows no default. Only declarations of the JSON library here, as in FieldTraits.h: the writers
// live in FieldSchema.cpp, and the templates reach the JSON through the helpers below.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/FieldTraits.h"

namespace engine {

// Annotation keyword naming what a reference field points at ("object", "component Player", ...).
inline constexpr const char* kSchemaReference = "x-reference";

namespace detail {
// A reference by name: a string (or null) annotated with what it names.
void SchemaReference(nlohmann::json& out, const std::string& what, const char* description);
// A reference to a component, or to an asset (a template when the key is TemplateAsset's), of the
// type registered under `key`.
void SchemaComponentReference(nlohmann::json& out, const void* key);
void SchemaAssetReference(nlohmann::json& out, const void* key);
// A list of content bindings (events).
void SchemaBindings(nlohmann::json& out);
void WriteNull(nlohmann::json& out);
void WriteEmptyList(nlohmann::json& out);
// An enum by its names and numbers (`named`), else by its integer; written by name when it has one.
void SchemaEnum(nlohmann::json& out, std::span<const EnumName> names, bool named);
void WriteEnum(nlohmann::json& out, std::span<const EnumName> names, long long value);
// A list whose items have the schema `item` writes; written item by item, and not at all (left
// discarded) when one item has no value to show.
void SchemaList(nlohmann::json& out, void (*item)(nlohmann::json& out));
void WriteList(nlohmann::json& out, const void* list, size_t count,
               void (*item)(const void* list, size_t index, nlohmann::json& out));
// A record by its registered fields, with the defaults of `fresh`; written field by field.
void SchemaRecord(nlohmann::json& out, const TypeInfo& info, const void* fresh);
void WriteRecord(nlohmann::json& out, const TypeInfo& info, const void* self);
}  // namespace detail

template <>
struct FieldSchema<bool> {
    static void Schema(nlohmann::json& out);
    static void Write(const bool& v, nlohmann::json& out);
};

template <>
struct FieldSchema<int> {
    static void Schema(nlohmann::json& out);
    static void Write(const int& v, nlohmann::json& out);
};

template <>
struct FieldSchema<float> {
    static void Schema(nlohmann::json& out);
    static void Write(const float& v, nlohmann::json& out);
};

template <>
struct FieldSchema<std::string> {
    static void Schema(nlohmann::json& out);
    static void Write(const std::string& v, nlohmann::json& out);
};

template <>
struct FieldSchema<Vector2> {
    static void Schema(nlohmann::json& out);
    static void Write(const Vector2& v, nlohmann::json& out);
};

template <>
struct FieldSchema<Vector3> {
    static void Schema(nlohmann::json& out);
    static void Write(const Vector3& v, nlohmann::json& out);
};

template <>
struct FieldSchema<Quaternion> {
    static void Schema(nlohmann::json& out);
    static void Write(const Quaternion& q, nlohmann::json& out);
};

template <>
struct FieldSchema<Color> {
    static void Schema(nlohmann::json& out);
    static void Write(const Color& c, nlohmann::json& out);
};

template <>
struct FieldSchema<LayerMask> {
    static void Schema(nlohmann::json& out);
    static void Write(const LayerMask& m, nlohmann::json& out);
};

template <class E>
struct FieldSchema<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Schema(nlohmann::json& out) { detail::SchemaEnum(out, detail::EnumNameList<E>(), NamedEnum<E>); }
    static void Write(const E& v, nlohmann::json& out) {
        detail::WriteEnum(out, detail::EnumNameList<E>(),
                          static_cast<long long>(static_cast<std::underlying_type_t<E>>(v)));
    }
};

template <>
struct FieldSchema<Ref<Object>> {
    static void Schema(nlohmann::json& out);
    static void Write(const Ref<Object>&, nlohmann::json& out) { detail::WriteNull(out); }
};

template <>
struct FieldSchema<Ref<Transform>> {
    static void Schema(nlohmann::json& out);
    static void Write(const Ref<Transform>&, nlohmann::json& out) { detail::WriteNull(out); }
};

template <class T>
struct FieldSchema<Ref<T>, std::enable_if_t<!std::is_same_v<T, Object> && !std::is_same_v<T, Transform>>> {
    static void Schema(nlohmann::json& out) { detail::SchemaComponentReference(out, KeyOf<T>()); }
    static void Write(const Ref<T>&, nlohmann::json& out) { detail::WriteNull(out); }
};

template <class T>
struct FieldSchema<std::shared_ptr<T>> {
    static void Schema(nlohmann::json& out) { detail::SchemaAssetReference(out, KeyOf<T>()); }
    static void Write(const std::shared_ptr<T>&, nlohmann::json& out) { detail::WriteNull(out); }
};

template <class T>
struct FieldSchema<std::vector<T>> {
    static void Schema(nlohmann::json& out) { detail::SchemaList(out, &FieldSchema<T>::Schema); }
    static void Write(const std::vector<T>& v, nlohmann::json& out) {
        detail::WriteList(out, &v, v.size(), [](const void* list, size_t index, nlohmann::json& item) {
            FieldSchema<T>::Write((*static_cast<const std::vector<T>*>(list))[index], item);
        });
    }
};

template <class R>
    requires(std::is_class_v<R> && detail::HasDescribe<R> && !std::is_base_of_v<Component, R>)
struct FieldSchema<R> {
    static void Schema(nlohmann::json& out) {
        const R fresh{};
        detail::SchemaRecord(out, FieldTraits<R>::Info(), &fresh);
    }
    static void Write(const R& r, nlohmann::json& out) { detail::WriteRecord(out, FieldTraits<R>::Info(), &r); }
};

}  // namespace engine
