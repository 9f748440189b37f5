/*
 * Gives field types a pair of static functions: Schema assigns the JSON Schema fragment and Write
 * assigns the JSON form of a value. Lists and described structs build theirs by calling the
 * functions of their elements and fields. Two seeds carry "nothing to say" through that recursion:
 * a fragment still null after Schema means no constraint, and a value still discarded after Write
 * means no default. The fragments mirror what the FieldTraits readers accept, so a change on one
 * side needs the same change on the other.
 */
#pragma once
// How each field type looks in the content schema that `game --schema` writes: a JSON Schema
// fragment for its values, and a value written back as content spells it (for defaults).
// Every type with FieldTraits should have one beside it; without, a field takes any value and
// shows no default.
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/FieldTraits.h"

namespace engine {

// Annotation keyword naming what a reference field points at ("object", "component Player", ...).
inline constexpr const char* kSchemaReference = "x-reference";

namespace detail {
// Null is allowed beside a string because ReadReference takes null to mean no reference.
inline nlohmann::json SchemaReference(const std::string& what, const char* description) {
    return {{"type", {"string", "null"}}, {kSchemaReference, what}, {"description", description}};
}
// A float as its shortest decimal, so a default of 0.1f shows as 0.1, not 0.10000000149011612.
inline double SchemaFloat(float v) {
    char buf[32];
    // One byte is held back because to_chars writes no terminator: the zero stored at `end` must
    // still fit for strtod to stop there.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
    if (ec != std::errc()) return v;
    *end = 0;
    // Parsing the short text again gives the double nearest to 0.1, which the JSON library prints
    // as 0.1; widening the float directly would keep its rounding error.
    return std::strtod(buf, nullptr);
}
// Equal bounds fix the length, as for vectors; Color passes 3 and 4 to make its last number
// optional.
inline nlohmann::json SchemaNumbers(size_t min, size_t max) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", min}, {"maxItems", max}};
}
}  // namespace detail

template <>
struct FieldSchema<bool> {
    static void Schema(nlohmann::json& out) { out = {{"type", "boolean"}}; }
    static void Write(const bool& v, nlohmann::json& out) { out = v; }
};

template <>
struct FieldSchema<int> {
    // The same bounds that the int reader enforces, so a number that passes here also fits the
    // field.
    static void Schema(nlohmann::json& out) { out = {{"type", "integer"}, {"minimum", INT_MIN}, {"maximum", INT_MAX}}; }
    static void Write(const int& v, nlohmann::json& out) { out = v; }
};

template <>
struct FieldSchema<float> {
    static void Schema(nlohmann::json& out) { out = {{"type", "number"}}; }
    static void Write(const float& v, nlohmann::json& out) { out = detail::SchemaFloat(v); }
};

template <>
struct FieldSchema<std::string> {
    static void Schema(nlohmann::json& out) { out = {{"type", "string"}}; }
    static void Write(const std::string& v, nlohmann::json& out) { out = v; }
};

template <>
struct FieldSchema<Vector2> {
    static void Schema(nlohmann::json& out) { out = detail::SchemaNumbers(2, 2); }
    static void Write(const Vector2& v, nlohmann::json& out) { out = {detail::SchemaFloat(v.x), detail::SchemaFloat(v.y)}; }
};

template <>
struct FieldSchema<Vector3> {
    static void Schema(nlohmann::json& out) { out = detail::SchemaNumbers(3, 3); }
    static void Write(const Vector3& v, nlohmann::json& out) { out = {detail::SchemaFloat(v.x), detail::SchemaFloat(v.y), detail::SchemaFloat(v.z)}; }
};

template <>
struct FieldSchema<Quaternion> {
    // Content spells a rotation as three angles, not four components, because the reader builds
    // the quaternion with Quaternion::Euler.
    static void Schema(nlohmann::json& out) {
        out = detail::SchemaNumbers(3, 3);
        out["description"] = "Euler degrees [x, y, z]";
    }
    static void Write(const Quaternion& q, nlohmann::json& out) {
        // Converts back to angles so that the default has the form the reader expects.
        const Vector3 e = q.EulerAngles();
        out = {detail::SchemaFloat(e.x), detail::SchemaFloat(e.y), detail::SchemaFloat(e.z)};
    }
};

template <>
struct FieldSchema<Color> {
    static void Schema(nlohmann::json& out) { out = detail::SchemaNumbers(3, 4); }
    // Writes alpha even when it is 1: content [1, 0, 0] is read with alpha 1 and would be written
    // back as [1, 0, 0, 1].
    static void Write(const Color& c, nlohmann::json& out) {
        out = {detail::SchemaFloat(c.r), detail::SchemaFloat(c.g), detail::SchemaFloat(c.b), detail::SchemaFloat(c.a)};
    }
};

template <>
struct FieldSchema<LayerMask> {
    static void Schema(nlohmann::json& out) {
        // Either a raw 32-bit mask or a list of layer names. The $ref resolves only if the
        // enclosing schema document defines layerName under its top-level definitions.
        out = {{"anyOf",
                {{{"type", "integer"}, {"minimum", 0}, {"maximum", UINT32_MAX}},
                 {{"type", "array"}, {"items", {{"$ref", "#/definitions/layerName"}}}}}}};
    }
    // Uses the integer form, which needs no layer names: bits 0 and 3 set are written as 9.
    static void Write(const LayerMask& m, nlohmann::json& out) { out = m.value; }
};

template <class E>
struct FieldSchema<E, std::enable_if_t<std::is_enum_v<E>>> {
    // A named enum accepts a listed name or a listed number, the same two spellings ReadEnum
    // takes. Without names, the fragment allows any integer.
    static void Schema(nlohmann::json& out) {
        if constexpr (NamedEnum<E>) {
            nlohmann::json names = nlohmann::json::array(), numbers = nlohmann::json::array();
            for (auto& [name, value] : EnumNames<E>::values) {
                names.push_back(name);
                numbers.push_back(static_cast<int>(value));
            }
            out = {{"anyOf", {{{"enum", names}}, {{"enum", numbers}}}}};
        } else {
            out = {{"type", "integer"}};
        }
    }
    static void Write(const E& v, nlohmann::json& out) {
        if constexpr (NamedEnum<E>) {
            // The first match wins, so if two names share a value the default shows the one listed
            // earlier.
            for (auto& [name, value] : EnumNames<E>::values)
                if (value == v) {
                    out = name;
                    return;
                }
        }
        // Reached for enums without names, and for a named enum holding a value that its list
        // lacks.
        out = static_cast<int>(v);
    }
};

template <>
struct FieldSchema<Ref<Object>> {
    static void Schema(nlohmann::json& out) { out = detail::SchemaReference("object", "object path from the scene root"); }
    // The value is ignored: a reference's default is shown as null, whatever it holds.
    static void Write(const Ref<Object>&, nlohmann::json& out) { out = nullptr; }
};

template <>
struct FieldSchema<Ref<Transform>> {
    static void Schema(nlohmann::json& out) {
        out = detail::SchemaReference("transform", "object path from the scene root");
    }
    static void Write(const Ref<Transform>&, nlohmann::json& out) { out = nullptr; }
};

// Covers the remaining Ref types; Object and Transform have their own forms above, which take a
// plain object path without "#Type".
template <class T>
struct FieldSchema<Ref<T>, std::enable_if_t<!std::is_same_v<T, Object> && !std::is_same_v<T, Transform>>> {
    static void Schema(nlohmann::json& out) {
        // The lookup gives null for a type that is not registered, and the label then becomes
        // "component ?" instead of failing.
        const TypeInfo* type = Registry::Global().FindByKey(KeyOf<T>());
        out = detail::SchemaReference("component " + (type ? type->name : std::string("?")),
                                      "\"path\" or \"path#Type\" of a component");
    }
    static void Write(const Ref<T>&, nlohmann::json& out) { out = nullptr; }
};

template <class T>
struct FieldSchema<std::shared_ptr<T>> {
    static void Schema(nlohmann::json& out) {
        const TypeInfo* type = Registry::Global().FindByKey(KeyOf<T>());
        // Templates are told apart through the registry entry, so the type must be registered
        // before the schema is written; otherwise the label is "asset ?" and the description
        // points to assets/.
        const bool tree = type && type->key == KeyOf<TemplateAsset>();
        out = detail::SchemaReference(tree ? std::string("template") : "asset " + (type ? type->name : std::string("?")),
                                      tree ? "name of a file in templates/" : "name of a file in assets/");
    }
    static void Write(const std::shared_ptr<T>&, nlohmann::json& out) { out = nullptr; }
};

template <class T>
struct FieldSchema<std::vector<T>> {
    static void Schema(nlohmann::json& out) {
        nlohmann::json items;
        FieldSchema<T>::Schema(items);
        out = {{"type", "array"}};
        // A null fragment means the element type states no constraint, so "items" is left out and
        // the list accepts any elements.
        if (!items.is_null()) out["items"] = items;
    }
    static void Write(const std::vector<T>& v, nlohmann::json& out) {
        out = nlohmann::json::array();
        for (auto& e : v) {
            // Starts as discarded so that an element Write which assigns nothing can be told from
            // one that writes null.
            nlohmann::json item(nlohmann::json::value_t::discarded);
            FieldSchema<T>::Write(e, item);
            if (item.is_discarded()) {
                // One element that can't be written drops the whole list: skipping it would show a
                // shorter list with shifted positions as the default.
                out = nlohmann::json(nlohmann::json::value_t::discarded);
                return;
            }
            out.push_back(std::move(item));
        }
    }
};

// Components are excluded here even if they have a description; this form is for plain structs
// nested inside fields.
template <class R>
    requires(std::is_class_v<R> && detail::HasDescribe<R> && !std::is_base_of_v<Component, R>)
struct FieldSchema<R> {
    static void Schema(nlohmann::json& out) {
        const TypeInfo& info = FieldTraits<R>::Info();
        // Defaults are read from a value-initialised instance, so they follow the struct's own
        // member initialisers and R must be default constructible.
        const R fresh{};
        // Keys that are not described fields are refused by the schema, which makes misspelt names
        // show up.
        out = {{"type", "object"}, {"additionalProperties", false}, {"properties", nlohmann::json::object()}};
        for (auto& f : info.fields) {
            nlohmann::json p, d(nlohmann::json::value_t::discarded);
            if (f.schema) f.schema(p);
            // An empty object is the JSON Schema that accepts any value, where null would not be a
            // valid schema.
            if (p.is_null()) p = nlohmann::json::object();
            if (f.write) f.write(&fresh, d);
            // Only a discarded value is left out; null is kept, so a reference field shows
            // "default": null.
            if (!d.is_discarded()) p["default"] = d;
            out["properties"][f.name] = p;
        }
    }
    // Unlike a list, a struct survives a field that can't be written: that key is omitted and the
    // others stay, since keys don't depend on position.
    static void Write(const R& r, nlohmann::json& out) {
        out = nlohmann::json::object();
        for (auto& f : FieldTraits<R>::Info().fields) {
            nlohmann::json d(nlohmann::json::value_t::discarded);
            if (f.write) f.write(&r, d);
            if (!d.is_discarded()) out[f.name] = d;
        }
    }
};

}  // namespace engine
