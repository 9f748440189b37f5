#pragma once
// A localised text pointed at a table and an entry key, with arguments for the "{0}", "{1}"
// placeholders of its entry. It yields its text at once, and tells its listeners the new text when
// the locale, the table or the key changes.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/FieldTraits.h"
#include "platform/ListenerList.h"
#include "platform/localization/TableReference.h"

namespace engine {

// One argument: a string or a number.
class LocalizedArgument {
public:
    LocalizedArgument() = default;
    LocalizedArgument(std::string text) : value_(std::move(text)) {}
    LocalizedArgument(const char* text) : value_(std::string(text ? text : "")) {}
    LocalizedArgument(bool b) : value_(std::string(b ? "true" : "false")) {}
    template <std::integral I>
    LocalizedArgument(I n) : value_(static_cast<long long>(n)) {}
    template <std::floating_point F>
    LocalizedArgument(F x) : value_(static_cast<double>(x)) {}

    bool IsNumber() const { return !std::holds_alternative<std::string>(value_); }
    // Whole numbers print without a fraction ("3"), others in their shortest form ("2.5").
    std::string ToString() const;
    bool operator==(const LocalizedArgument&) const = default;

private:
    std::variant<std::string, long long, double> value_;
};

// Replaces "{N}" by argument N; a placeholder without its argument stays as written (with a warning).
std::string FormatLocalized(std::string_view text, const std::vector<LocalizedArgument>& args);

class LocalizedString {
public:
    using ChangedCallback = std::function<void(const std::string&)>;

    LocalizedString() = default;
    LocalizedString(TableReference table, std::string key) : table_(std::move(table)), key_(std::move(key)) {}
    // Copies take the reference, the key and the arguments; listeners stay with the original.
    LocalizedString(const LocalizedString& other);
    LocalizedString& operator=(const LocalizedString& other);
    // A move takes the listeners along.
    LocalizedString(LocalizedString&& other) noexcept;
    LocalizedString& operator=(LocalizedString&& other) noexcept;
    ~LocalizedString();

    const TableReference& Table() const { return table_; }
    const std::string& EntryKey() const { return key_; }
    bool IsEmpty() const { return table_.IsEmpty() && key_.empty(); }

    // Each raises StringChanged when it changes the reference.
    void SetReference(TableReference table, std::string key);
    void SetTableReference(TableReference table);
    void SetEntryKey(std::string key);

    std::vector<LocalizedArgument>& Arguments() { return args_; }
    const std::vector<LocalizedArgument>& Arguments() const { return args_; }
    void SetArguments(std::vector<LocalizedArgument> args) { args_ = std::move(args); }

    // The entry's text in the selected locale with the arguments substituted, or the
    // "No translation found" text.
    std::string GetLocalizedString() const;

    // Listeners hear the new text when the locale or the reference changes, and on RefreshString.
    int AddStringChangedListener(ChangedCallback listener);
    void RemoveStringChangedListener(int id);
    size_t StringChangedListenerCount() const { return changed_.Size(); }
    // Tells the listeners the current text now (after the arguments changed, for instance).
    void RefreshString();

private:
    void Subscribe();
    void Unsubscribe();

    TableReference table_;
    std::string key_;
    std::vector<LocalizedArgument> args_;
    ListenerList<const std::string&> changed_;
    // The engine's locale notification, while this has listeners.
    std::weak_ptr<ListenerList<const std::string&>> hub_;
    int hubId_ = 0;
};

// Content: {"table": <table reference>, "key": "CC100", "arguments": ["x", 3]} or null.
template <>
struct FieldTraits<LocalizedString> {
    static const char* Name() { return "LocalizedString"; }
    static void Read(const nlohmann::json& j, LocalizedString& out, LoadContext& ctx);
};

template <>
struct FieldSchema<LocalizedString> {
    static void Schema(nlohmann::json& out);
    static void Write(const LocalizedString&, nlohmann::json&) {}
};

}  // namespace engine
