/*
 * Turns the registered component and asset types, together with a project's tags and layers, into
 * one JSON Schema for content files. Each creatable type is instantiated once so that its field
 * defaults can be read back, and its fields become named entries under "definitions". Those
 * entries refer to each other by "#/definitions/..." strings, so a definition's name and the
 * references to it must change together. WriteSchema prepares the registry, content and engine
 * that BuildSchema relies on, then prints the result.
 */
#include "app/Schema.h"

#include <memory>
#include <ostream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "platform/Component.h"
#include "platform/FieldSchema.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/ProjectSettings.h"
#include "platform/TypeRegistry.h"

namespace app {

using nlohmann::json;

namespace {

// A field's schema with its default, as read from a fresh instance.
json FieldProperty(const engine::FieldInfo& f, const void* fresh) {
    json p;
    if (f.schema) f.schema(p);
    // A field with no schema function, or one that wrote nothing, becomes {}, which accepts any
    // value.
    if (p.is_null()) p = json::object();
    if (fresh && f.write) {
        // Starts as discarded rather than null, because null can be a real default. A writer that
        // leaves it untouched gives the field no "default".
        json d(json::value_t::discarded);
        f.write(fresh, d);
        if (!d.is_discarded()) p["default"] = d;
    }
    return p;
}

// Every field of a type and its bases; a derived type's field of the same name wins.
json FieldProperties(const engine::TypeInfo& type, const void* fresh) {
    json props = json::object();
    std::vector<const engine::TypeInfo*> chain;
    // Inserting at the front puts the root base first: for C derived from B derived from A the
    // order is A, B, C. The loop below then lets C's entry replace a whole entry of the same name
    // from A or B.
    for (const engine::TypeInfo* t = &type; t; t = t->base) chain.insert(chain.begin(), t);
    for (const engine::TypeInfo* t : chain)
        for (auto& f : t->fields) props[f.name] = FieldProperty(f, fresh);
    return props;
}

// The type picked by the value of "type": one branch per registered name.
json ByType(const std::vector<std::string>& names, const std::string& prefix) {
    // Each branch requires "type" in its "if", since "properties" alone also passes when the key
    // is absent and every "then" would apply. An unknown name matches no branch, so only the enum
    // below rejects it.
    json branches = json::array();
    for (auto& n : names)
        branches.push_back({{"if", {{"required", {"type"}}, {"properties", {{"type", {{"const", n}}}}}}},
                            {"then", {{"$ref", "#/definitions/" + prefix + n}}}});
    return {{"type", "object"},
            {"required", {"type"}},
            {"properties", {{"type", {{"enum", names}}}}},
            {"allOf", branches}};
}

json Object() {
    json vector3 = {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
    json rotation = vector3;
    rotation["description"] = "Euler degrees [x, y, z]";
    // Children and components are references, which lets the tree nest to any depth without this
    // definition containing itself. An object needs a name or a template and may have both.
    return {
        {"type", "object"},
        {"additionalProperties", false},
        {"anyOf", {{{"required", {"name"}}}, {{"required", {"template"}}}}},
        {"properties",
         {{"name", {{"type", "string"}}},
          {"tag", {{"$ref", "#/definitions/tag"}}},
          {"layer", {{"anyOf", {{{"$ref", "#/definitions/layerName"}}, {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}}}}},
          {"active", {{"type", "boolean"}, {"default", true}}},
          {"position", vector3},
          {"rotation", rotation},
          {"scale", vector3},
          {"components", {{"type", "array"}, {"items", {{"$ref", "#/definitions/component"}}}}},
          {"children", {{"type", "array"}, {"items", {{"$ref", "#/definitions/object"}}}}},
          {"template", {{"type", "string"}, {engine::kSchemaReference, "template"}}},
          {"overrides", {{"$ref", "#/definitions/overrides"}}}}}};
}

}  // namespace

json BuildSchema(const engine::ProjectSettings& settings) {
    json defs = json::object();
    json layers = json::array();
    for (auto& name : settings.layers)
        if (!name.empty()) layers.push_back(name);
    defs["layerName"] = {{"enum", layers}};
    json tags = json::array();
    for (auto& t : settings.tags) tags.push_back(t);
    defs["tag"] = {{"enum", tags}};
    // "arg" is optional and holds a single scalar; an array, object or null is refused.
    defs["binding"] = {{"type", "object"},
                       {"required", {"target", "method"}},
                       {"additionalProperties", false},
                       {"properties",
                        {{"target", {{"type", "string"}, {engine::kSchemaReference, "component or object"}}},
                         {"method", {{"type", "string"}}},
                         {"arg", {{"type", {"boolean", "integer", "number", "string"}}}}}}};

    std::vector<std::string> components, assets;
    json overrides = json::object();
    for (const engine::TypeInfo* type : engine::Registry::Global().All()) {
        // Templates are named like assets but are object trees of their own.
        if (!type->create || type->key == engine::KeyOf<engine::TemplateAsset>()) continue;
        if (type->category == engine::TypeCategory::Component) {
            std::unique_ptr<engine::Component> fresh(static_cast<engine::Component*>(type->create()));
            json props = FieldProperties(*type, fresh.get());
            if (type->isBehaviour) props["enabled"] = {{"type", "boolean"}, {"default", true}};
            // Built before "type" joins props: an override names its component in the key, so
            // "type" inside it is rejected, and no field is required.
            defs["override." + type->name] = {{"type", "object"}, {"additionalProperties", false}, {"properties", props}};
            props["type"] = {{"const", type->name}};
            defs["component." + type->name] = {
                {"type", "object"}, {"additionalProperties", false}, {"required", {"type"}}, {"properties", props}};
            // Matches "Name", "#Name" and "Path#Name". The anchors matter, as schema patterns
            // match anywhere in a key: without them "Light" would also accept "SpotLight".
            overrides["^([^#]*#)?" + type->name + "$"] = {{"$ref", "#/definitions/override." + type->name}};
            components.push_back(type->name);
        } else if (type->category == engine::TypeCategory::Asset) {
            // The instance is held as void, so it needs the type's own destroy function as its
            // deleter.
            std::shared_ptr<void> fresh(type->create(), type->destroy);
            json props = FieldProperties(*type, fresh.get());
            props["type"] = {{"const", type->name}};
            defs["asset." + type->name] = {
                {"type", "object"}, {"additionalProperties", false}, {"required", {"type"}}, {"properties", props}};
            assets.push_back(type->name);
        }
    }
    defs["component"] = ByType(components, "component.");
    defs["asset"] = ByType(assets, "asset.");
    // Must be set before the loop below, which copies property schemas out of it.
    defs["object"] = Object();
    // "Path#" ("#" for the copy's root) overrides the object itself: its pose, whether it is
    // active, and objects added under it.
    json objectOverride = {{"type", "object"}, {"additionalProperties", false}, {"properties", json::object()}};
    for (const char* key : {"position", "rotation", "scale", "active", "children"})
        objectOverride["properties"][key] = defs["object"]["properties"][key];
    defs["override.object"] = objectOverride;
    // Matches "#" and "Path#" but not "Path#Name", so a key never falls under both this and a
    // component's pattern.
    overrides["^[^#]*#$"] = {{"$ref", "#/definitions/override.object"}};
    defs["overrides"] = {{"type", "object"}, {"additionalProperties", false}, {"patternProperties", overrides}};
    // "objects" isn't required here because the root schema picks this branch only when it is
    // present. That test comes first, so a file with both "objects" and "type" is checked as a
    // scene and fails on "type".
    defs["scene"] = {{"type", "object"},
                     {"additionalProperties", false},
                     {"properties",
                      {{"name", {{"type", "string"}}},
                       {"objects", {{"type", "array"}, {"items", {{"$ref", "#/definitions/object"}}}}}}}};

    // One schema for every kind of file: a scene holds "objects", an asset names its "type",
    // anything else is a template's object tree.
    return {{"$schema", "http://json-schema.org/draft-07/schema#"},
            {"title", "Content of " + settings.productName},
            {"definitions", defs},
            {"if", {{"type", "object"}, {"required", {"objects"}}}},
            {"then", {{"$ref", "#/definitions/scene"}}},
            {"else",
             {{"if", {{"type", "object"}, {"required", {"type"}}}},
              {"then", {{"$ref", "#/definitions/asset"}}},
              {"else", {{"$ref", "#/definitions/object"}}}}}};
}

// Returns 0, or 2 when the folder can't be read. The error goes to the same stream as the schema,
// so the code tells them apart. Types are registered first because BuildSchema sees only what the
// registry holds.
int WriteSchema(const std::filesystem::path& content, std::ostream& out) {
    RegisterAllTypes();
    std::shared_ptr<engine::Content> folder;
    try {
        folder = std::make_shared<engine::Content>(content);
    } catch (const std::exception& e) {
        out << "game: cannot read the content folder: " << e.what() << '\n';
        return 2;
    }
    // Fresh components are made for their defaults; some ask the engine for its systems.
    engine::Engine engine(folder->Settings());
    engine.SetContent(folder);
    out << BuildSchema(folder->Settings()).dump(2) << '\n';
    return 0;
}

}  // namespace app
