/*
 * Turns table references into message text, reads them strictly from JSON content, and describes
 * the accepted shapes as a schema.
 */
#include "platform/localization/TableReference.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string TableReference::ToString() const {
    switch (type_) {
        case TableReferenceType::Empty:
            return "(no table)";
        case TableReferenceType::Name:
            return value_;
        case TableReferenceType::Id:
            return "id:" + value_;
    }
    // Reached only if type_ holds none of the three enumerators.
    return value_;
}

void FieldTraits<TableReference>::Read(const nlohmann::json& j, TableReference& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
    } else if (j.is_string()) {
        // An empty string "" ends up as the same empty reference as null.
        out = TableReference::ByName(j.get<std::string>());
    } else if (j.is_object() && j.size() == 1 && j.contains("id") && j["id"].is_string()) {
        // The size test rejects an object with extra keys, as the schema below does; {"id": ""}
        // passes but yields an empty reference.
        out = TableReference::ById(j["id"].get<std::string>());
    } else {
        // Here `out` keeps its earlier value.
        ctx.Fail(std::string("expected a table name, {\"id\": \"...\"} or null, found ") + JsonTypeName(j));
    }
}

void FieldSchema<TableReference>::Schema(nlohmann::json& out) {
    out = {{"anyOf",
            {{{"type", {"string", "null"}}},
             {{"type", "object"},
              {"properties", {{"id", {{"type", "string"}}}}},
              {"required", {"id"}},
              {"additionalProperties", false}}}},
           {kSchemaReference, "string table"}};
}

}  // namespace engine
