/*
 * Turns a table reference, a key and arguments into text of the selected locale, and tells
 * listeners when that text may have changed. The lookup is left to Localization, while
 * FormatLocalized fills numbered placeholders. A string is subscribed to the shared locale list
 * only while it has listeners of its own. That subscription captures the object's address, so
 * moving and destroying a string must take it off the list.
 */
#include "platform/localization/LocalizedString.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/localization/Localization.h"

namespace engine {

// --- arguments ---------------------------------------------------------------------------

std::string LocalizedArgument::ToString() const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    if (auto* n = std::get_if<long long>(&value_)) return std::to_string(*n);
    const double x = std::get<double>(value_);
    // Whole values print without a fraction, so 3.0 gives "3" and 2.5 gives "2.5". The finite and
    // size tests come before the cast, which is undefined for values that long long cannot hold.
    if (std::isfinite(x) && x == std::floor(x) && std::abs(x) < 1e15)
        return std::to_string(static_cast<long long>(x));
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// Replaces {digits} with the argument of that index, counted from 0: "{0} of {1}" with 3 and 10
// gives "3 of 10". Other braces are copied as they stand and there is no escape, so "{{0}}" gives
// "{3}". Inserted text is not scanned again.
std::string FormatLocalized(std::string_view text, const std::vector<LocalizedArgument>& args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{') {
            size_t j = i + 1;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            if (j > i + 1 && j < text.size() && text[j] == '}') {
                size_t index = 0;
                // A number too large for size_t becomes the first index out of range, so it takes
                // the missing-argument path, which warns and keeps the placeholder.
                if (std::from_chars(text.data() + i + 1, text.data() + j, index).ec != std::errc())
                    index = args.size();
                if (index < args.size()) {
                    out += args[index].ToString();
                } else {
                    Log::Warning("Localization: no argument " + std::to_string(index) + " for \"" +
                                 std::string(text) + "\"");
                    out.append(text.substr(i, j + 1 - i));
                }
                i = j + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// --- the localised string ----------------------------------------------------------------

LocalizedString::LocalizedString(const LocalizedString& other)
    : table_(other.table_), key_(other.key_), args_(other.args_) {}

// Copies what the text is, not who listens: this string keeps its own listeners, and they are not
// told of the new content here.
LocalizedString& LocalizedString::operator=(const LocalizedString& other) {
    if (this != &other) {
        table_ = other.table_;
        key_ = other.key_;
        args_ = other.args_;
    }
    return *this;
}

// The subscription's callback points at the other object, so it cannot be taken over: it is
// removed there and made anew for this address.
LocalizedString::LocalizedString(LocalizedString&& other) noexcept
    : table_(std::move(other.table_)),
      key_(std::move(other.key_)),
      args_(std::move(other.args_)),
      changed_(std::move(other.changed_)) {
    other.Unsubscribe();
    if (!changed_.Empty()) Subscribe();
}

LocalizedString& LocalizedString::operator=(LocalizedString&& other) noexcept {
    if (this != &other) {
        // Dropped first, because it is not renewed when the incoming string has no listeners.
        Unsubscribe();
        other.Unsubscribe();
        table_ = std::move(other.table_);
        key_ = std::move(other.key_);
        args_ = std::move(other.args_);
        changed_ = std::move(other.changed_);
        if (!changed_.Empty()) Subscribe();
    }
    return *this;
}

LocalizedString::~LocalizedString() {
    Unsubscribe();
}

// An expired hub_ means not subscribed, or that the list has gone, so calling this again either
// does nothing or repairs the link. Without an engine or after a failure the listeners stay, and
// the next RefreshString tries again.
void LocalizedString::Subscribe() {
    if (!hub_.expired() || !Engine::HasCurrent()) return;
    try {
        hub_ = Localization::LocaleChangedList();
        if (auto hub = hub_.lock()) hubId_ = hub->Add([this](const std::string&) { RefreshString(); });
    } catch (const std::exception& e) {
        ReportFailure("localized string", e);
    }
}

void LocalizedString::Unsubscribe() {
    if (auto hub = hub_.lock()) hub->Remove(hubId_);
    hub_.reset();
    hubId_ = 0;
}

// Sets both parts before the one refresh. Changing them through the two single setters raises
// twice, the first time with a new part looked up beside an old one.
void LocalizedString::SetReference(TableReference table, std::string key) {
    if (table == table_ && key == key_) return;
    table_ = std::move(table);
    key_ = std::move(key);
    RefreshString();
}

void LocalizedString::SetTableReference(TableReference table) {
    SetReference(std::move(table), key_);
}

void LocalizedString::SetEntryKey(std::string key) {
    SetReference(table_, std::move(key));
}

std::string LocalizedString::GetLocalizedString() const {
    return Localization::GetString(table_, key_, args_);
}

int LocalizedString::AddStringChangedListener(ChangedCallback listener) {
    const int id = changed_.Add(std::move(listener));
    Subscribe();
    return id;
}

void LocalizedString::RemoveStringChangedListener(int id) {
    changed_.Remove(id);
    if (changed_.Empty()) Unsubscribe();
}

// Returns before the lookup when nobody listens, which also spares the warning a missing entry
// would log.
void LocalizedString::RefreshString() {
    if (changed_.Empty()) return;
    // The engine may have changed since the listeners were added (a test restart).
    Subscribe();
    changed_.Raise("localized string listener", GetLocalizedString());
}

// --- content -----------------------------------------------------------------------------

void FieldTraits<LocalizedString>::Read(const nlohmann::json& j, LocalizedString& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = LocalizedString();
        return;
    }
    if (!j.is_object())
        ctx.Fail(std::string("expected {\"table\", \"key\"} or null, found ") + JsonTypeName(j));
    // Each key is optional, and one left out keeps its empty default. The target is assigned only
    // after the whole object has been read.
    TableReference table;
    std::string key;
    std::vector<LocalizedArgument> args;
    for (auto& [k, v] : j.items()) {
        if (k == "table") {
            FieldTraits<TableReference>::Read(v, table, ctx);
        } else if (k == "key") {
            if (!v.is_string()) ctx.Fail("\"key\" must be a string");
            key = v.get<std::string>();
        } else if (k == "arguments") {
            if (!v.is_array()) ctx.Fail("\"arguments\" must be a list");
            for (auto& a : v) {
                // The integer test must precede is_number, which is true for integers too. A 3.0
                // in content is kept as a double, yet ToString still prints "3".
                if (a.is_string())
                    args.emplace_back(a.get<std::string>());
                else if (a.is_number_integer())  // read checked: get<long long>() wraps 2^63 and beyond
                    args.emplace_back(ReadInteger(a, std::numeric_limits<long long>::min(),
                                                  std::numeric_limits<long long>::max(), ctx));
                else if (a.is_number())
                    args.emplace_back(a.get<double>());
                else
                    ctx.Fail("arguments are strings or numbers");
            }
        } else {
            ctx.Fail("unknown key \"" + k + "\" of a localized string");
        }
    }
    // Content sets the reference without telling anyone: nothing listens while a scene loads.
    out = LocalizedString(std::move(table), std::move(key));
    out.SetArguments(std::move(args));
}

// Refuses unknown keys as Read does, but leaves the element types of "arguments" for Read to
// check.
void FieldSchema<LocalizedString>::Schema(nlohmann::json& out) {
    nlohmann::json table;
    FieldSchema<TableReference>::Schema(table);
    out = {{"anyOf",
            {{{"type", "null"}},
             {{"type", "object"},
              {"properties", {{"table", table}, {"key", {{"type", "string"}}}, {"arguments", {{"type", "array"}}}}},
              {"additionalProperties", false}}}}};
}

}  // namespace engine
