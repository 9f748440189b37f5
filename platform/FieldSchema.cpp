/*
 * Builds the JSON Schema fragment for each field type and writes field values back in the form
 * content uses. Schema functions replace `out` with a fragment, and Write functions replace it
 * with a value, or with a discarded one when a list has an item that can't be shown. Records join
 * the two: each registered field supplies its fragment, and its value in a fresh instance becomes
 * the default.
 */
#include "platform/FieldSchema.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/Content.h"

namespace engine {

namespace {
// A float as its shortest decimal, so a default of 0.1f shows as 0.1, not 0.10000000149011612.
double SchemaFloat(float v) {
    char buf[32];
    // to_chars adds no terminator, so one byte is held back for the zero that strtod needs.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
    if (ec != std::errc()) return v;
    *end = 0;
    return std::strtod(buf, nullptr);
}

// Equal bounds fix the length: 3, 3 accepts exactly three numbers.
nlohmann::json SchemaNumbers(size_t min, size_t max) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", min}, {"maxItems", max}};
}

// An unregistered type shows as "?", so the schema can still be written.
std::string RegisteredName(const TypeInfo* type) { return type ? type->name : std::string("?"); }
}  // namespace

namespace detail {

void SchemaReference(nlohmann::json& out, const std::string& what, const char* description) {
    out = {{"type", {"string", "null"}}, {kSchemaReference, what}, {"description", description}};
}

void SchemaComponentReference(nlohmann::json& out, const void* key) {
    SchemaReference(out, "component " + RegisteredName(Registry::Global().FindByKey(key)),
                    "\"path\" or \"path#Type\" of a component");
}

void SchemaAssetReference(nlohmann::json& out, const void* key) {
    const TypeInfo* type = Registry::Global().FindByKey(key);
    // An unregistered key gives a null type, which falls through to the asset branch as "asset ?".
    if (type && type->key == KeyOf<TemplateAsset>())
        SchemaReference(out, "template", "name of a file in templates/");
    else
        SchemaReference(out, "asset " + RegisteredName(type), "name of a file in assets/");
}

// The $ref is looked up from the root of the document that holds this fragment, so that document
// must define `binding`.
void SchemaBindings(nlohmann::json& out) { out = {{"type", "array"}, {"items", {{"$ref", "#/definitions/binding"}}}}; }

void WriteNull(nlohmann::json& out) { out = nullptr; }

void WriteEmptyList(nlohmann::json& out) { out = nlohmann::json::array(); }

void SchemaEnum(nlohmann::json& out, std::span<const EnumName> names, bool named) {
    if (!named) {
        out = {{"type", "integer"}};
        return;
    }
    // Content may spell a named enum either way, so names and numbers each get their own list and
    // anyOf accepts a match in either.
    nlohmann::json byName = nlohmann::json::array(), byNumber = nlohmann::json::array();
    for (auto& n : names) {
        byName.push_back(n.name);
        byNumber.push_back(n.value);
    }
    out = {{"anyOf", {{{"enum", byName}}, {{"enum", byNumber}}}}};
}

// The first match wins: when two names share a value, the earlier one is written. A value without
// a name stays a number.
void WriteEnum(nlohmann::json& out, std::span<const EnumName> names, long long value) {
    for (auto& n : names)
        if (n.value == value) {
            out = n.name;
            return;
        }
    out = value;
}

void SchemaList(nlohmann::json& out, void (*item)(nlohmann::json& out)) {
    nlohmann::json items;
    item(items);
    out = {{"type", "array"}};
    // An `item` that wrote nothing leaves null here; without "items" the list then accepts
    // elements of any kind.
    if (!items.is_null()) out["items"] = items;
}

void WriteList(nlohmann::json& out, const void* list, size_t count,
               void (*item)(const void* list, size_t index, nlohmann::json& out)) {
    out = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i) {
        // Discarded marks "nothing written", because null is a real value, as for an unset
        // reference. One such item drops the whole list, since skipping it would shift the later
        // elements to wrong positions. An empty list is still written as [].
        nlohmann::json value(nlohmann::json::value_t::discarded);
        item(list, i, value);
        if (value.is_discarded()) {
            out = nlohmann::json(nlohmann::json::value_t::discarded);
            return;
        }
        out.push_back(std::move(value));
    }
}

// Unknown field names are rejected, but no field is listed as required, so content may leave any
// out. `fresh` must point to an instance of the type that `info` describes, as the field writers
// read through it untyped.
void SchemaRecord(nlohmann::json& out, const TypeInfo& info, const void* fresh) {
    out = {{"type", "object"}, {"additionalProperties", false}, {"properties", nlohmann::json::object()}};
    for (auto& f : info.fields) {
        nlohmann::json p, d(nlohmann::json::value_t::discarded);
        if (f.schema) f.schema(p);
        // A field without a schema writer gets {}, which accepts any value.
        if (p.is_null()) p = nlohmann::json::object();
        if (f.write) f.write(fresh, d);
        // A null default is kept, so a reference field shows "default": null; only a discarded
        // value leaves the key out.
        if (!d.is_discarded()) p["default"] = d;
        out["properties"][f.name] = p;
    }
}

// Unlike a list, a record just omits a field that has no value to show, since the others are still
// found by name.
void WriteRecord(nlohmann::json& out, const TypeInfo& info, const void* self) {
    out = nlohmann::json::object();
    for (auto& f : info.fields) {
        nlohmann::json d(nlohmann::json::value_t::discarded);
        if (f.write) f.write(self, d);
        if (!d.is_discarded()) out[f.name] = d;
    }
}

}  // namespace detail

void FieldSchema<bool>::Schema(nlohmann::json& out) { out = {{"type", "boolean"}}; }
void FieldSchema<bool>::Write(const bool& v, nlohmann::json& out) { out = v; }

void FieldSchema<int>::Schema(nlohmann::json& out) {
    out = {{"type", "integer"}, {"minimum", INT_MIN}, {"maximum", INT_MAX}};
}
void FieldSchema<int>::Write(const int& v, nlohmann::json& out) { out = v; }

void FieldSchema<float>::Schema(nlohmann::json& out) { out = {{"type", "number"}}; }
void FieldSchema<float>::Write(const float& v, nlohmann::json& out) { out = SchemaFloat(v); }

void FieldSchema<std::string>::Schema(nlohmann::json& out) { out = {{"type", "string"}}; }
void FieldSchema<std::string>::Write(const std::string& v, nlohmann::json& out) { out = v; }

void FieldSchema<Vector2>::Schema(nlohmann::json& out) { out = SchemaNumbers(2, 2); }
void FieldSchema<Vector2>::Write(const Vector2& v, nlohmann::json& out) {
    out = {SchemaFloat(v.x), SchemaFloat(v.y)};
}

void FieldSchema<Vector3>::Schema(nlohmann::json& out) { out = SchemaNumbers(3, 3); }
void FieldSchema<Vector3>::Write(const Vector3& v, nlohmann::json& out) {
    out = {SchemaFloat(v.x), SchemaFloat(v.y), SchemaFloat(v.z)};
}

void FieldSchema<Quaternion>::Schema(nlohmann::json& out) {
    out = SchemaNumbers(3, 3);
    out["description"] = "Euler degrees [x, y, z]";
}
void FieldSchema<Quaternion>::Write(const Quaternion& q, nlohmann::json& out) {
    const Vector3 e = q.EulerAngles();
    out = {SchemaFloat(e.x), SchemaFloat(e.y), SchemaFloat(e.z)};
}

// Three or four numbers pass, so content may leave out the last, while Write gives all four.
void FieldSchema<Color>::Schema(nlohmann::json& out) { out = SchemaNumbers(3, 4); }
void FieldSchema<Color>::Write(const Color& c, nlohmann::json& out) {
    out = {SchemaFloat(c.r), SchemaFloat(c.g), SchemaFloat(c.b), SchemaFloat(c.a)};
}

void FieldSchema<LayerMask>::Schema(nlohmann::json& out) {
    // Either the raw 32 bits as a number up to 4294967295, or a list of names checked against the
    // shared `layerName` definition. Write uses the number form.
    out = {{"anyOf",
            {{{"type", "integer"}, {"minimum", 0}, {"maximum", UINT32_MAX}},
             {{"type", "array"}, {"items", {{"$ref", "#/definitions/layerName"}}}}}}};
}
void FieldSchema<LayerMask>::Write(const LayerMask& m, nlohmann::json& out) { out = m.value; }

void FieldSchema<Ref<Object>>::Schema(nlohmann::json& out) {
    detail::SchemaReference(out, "object", "object path from the scene root");
}

void FieldSchema<Ref<Transform>>::Schema(nlohmann::json& out) {
    detail::SchemaReference(out, "transform", "object path from the scene root");
}

}  // namespace engine
