#pragma once
// Names a string table: by name ("CC"), by identifier (a GUID-like string), or nothing. Tables
// are only ever found by name; a reference by identifier is kept so callers can tell it apart.
#include <string>

#include "platform/FieldTraits.h"

namespace engine {

enum class TableReferenceType { Empty, Name, Id };

class TableReference {
public:
    TableReference() = default;
    // An empty name gives an empty reference.
    TableReference(std::string name)
        : type_(name.empty() ? TableReferenceType::Empty : TableReferenceType::Name),
          value_(std::move(name)) {}
    TableReference(const char* name) : TableReference(std::string(name ? name : "")) {}

    static TableReference ByName(std::string name) { return TableReference(std::move(name)); }
    static TableReference ById(std::string id) {
        TableReference r;
        if (!id.empty()) {
            r.type_ = TableReferenceType::Id;
            r.value_ = std::move(id);
        }
        return r;
    }

    TableReferenceType ReferenceType() const { return type_; }
    bool IsEmpty() const { return type_ == TableReferenceType::Empty; }
    bool IsByName() const { return type_ == TableReferenceType::Name; }
    // The table's name; empty unless the reference is by name.
    const std::string& Name() const { return type_ == TableReferenceType::Name ? value_ : Blank(); }
    // The identifier; empty unless the reference is by identifier.
    const std::string& Id() const { return type_ == TableReferenceType::Id ? value_ : Blank(); }
    // For messages: "CC", "id:1f2e...", or "(no table)".
    std::string ToString() const;

    bool operator==(const TableReference&) const = default;

private:
    static const std::string& Blank() {
        static const std::string blank;
        return blank;
    }
    TableReferenceType type_ = TableReferenceType::Empty;
    std::string value_;
};

// Content: "CC" (by name), {"id": "..."} (by identifier) or null (empty).
template <>
struct FieldTraits<TableReference> {
    static const char* Name() { return "TableReference"; }
    static void Read(const nlohmann::json& j, TableReference& out, LoadContext& ctx);
};

template <>
struct FieldSchema<TableReference> {
    static void Schema(nlohmann::json& out);
    static void Write(const TableReference&, nlohmann::json&) {}
};

}  // namespace engine
