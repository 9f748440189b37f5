/*
 * Keeps the preferences as an in-memory map of typed values, backed by prefs.json in the data
 * folder. Open loads the file, the getters and setters work on the map alone, and changes reach
 * the disk through Save, SaveIfDirty, Close or a second Open. All state sits in one State guarded
 * by one mutex, which the public functions take and the helpers expect to be held. Every change
 * marks the store dirty and tells the write listener. A file that cannot be read or moved aside
 * blocks saving, so it is never overwritten.
 */
#include "platform/Prefs.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/KeptFile.h"
#include "platform/Log.h"

namespace engine {
namespace {

using nlohmann::json;
using Value = std::variant<int, float, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

// Written by Serialize and demanded by ParseDocument. A file with any other number is treated as
// damaged and moved aside, so raising this needs a way to read the older format first.
constexpr int kFormat = 1;

// Everything Close forgets; guarded by StoreMutex().
struct State {
    bool open = false;
    std::filesystem::path file;
    ValueMap values;
    // Set by each real change to the map and cleared by a successful save or by closing, so a
    // failed save is tried again by the next SaveIfDirty.
    bool dirty = false;
    bool warnedClosed = false;
    // Set when the file on disk could not be read or moved aside: writing would destroy it.
    std::string saveBlockedBy;
    // The last failure logged by SaveIfDirty, so a disk that stays full is reported once.
    std::string lastSaveError;
    uint64_t saves = 0;
};

std::mutex& StoreMutex() {
    static std::mutex m;
    return m;
}

State& TheState() {
    static State state;
    return state;
}

// Outlives Close and Open, like the save count; guarded by StoreMutex().
Prefs::WriteListener& TheListener() {
    static Prefs::WriteListener listener;
    return listener;
}

// Warns once until the state is next reset, so code that reads preferences every frame cannot
// flood the log. Callers hold the store lock while this logs, so a log sink must not call Prefs.
void WarnIfClosed(State& s) {
    if (s.open || s.warnedClosed) return;
    s.warnedClosed = true;
    Log::Warning("Prefs: no store is open; preferences are kept in memory only and will not be saved");
}

// Bitwise for floats, so changing 0.0 to -0.0 still counts as a change.
bool SameValue(const Value& a, const Value& b) {
    // A change of type is a change even when the numbers agree: int 1 and float 1.0 differ.
    if (a.index() != b.index()) return false;
    // Comparing bits also makes a NaN equal to itself; with == storing the same NaN again would
    // mark the store dirty each time.
    if (auto* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// JSON has no literal for NaN or infinity, so they become strings that ParseValue turns back.
// Other floats widen to double without loss and narrow to the same float on loading: 0.1f is
// written as 0.10000000149011612.
json FloatToJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return static_cast<double>(f);
}

std::string ValueText(const Value& value) {
    if (auto* i = std::get_if<int>(&value)) return json(*i).dump();
    if (auto* f = std::get_if<float>(&value)) return FloatToJson(*f).dump();
    return json(std::get<std::string>(value)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Runs the listener with the store lock held, so a listener that calls back into Prefs would
// deadlock. A null text means the key was deleted; otherwise it is the value as JSON, so an empty
// string arrives as two quote marks.
void TellWrite(std::string_view key, const Value* value) {
    const Prefs::WriteListener& listener = TheListener();
    if (!listener) return;
    if (!value) {
        listener(key, nullptr);
        return;
    }
    const std::string text = ValueText(*value);
    listener(key, &text);
}

std::string Serialize(const ValueMap& values) {
    json entries = json::object();
    for (const auto& [key, value] : values) {
        json entry;
        if (auto* i = std::get_if<int>(&value)) {
            entry = {{"type", "int"}, {"value", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            entry = {{"type", "float"}, {"value", FloatToJson(*f)}};
        } else {
            entry = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        }
        entries[key] = std::move(entry);
    }
    json doc = {{"format", kFormat}, {"values", std::move(entries)}};
    // Invalid UTF-8 in a string value becomes U+FFFD; the default handler would throw and the save
    // would be lost.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Returns what is wrong with the entry, or an empty string once `out` holds its value.
std::string ParseValue(const json& entry, Value& out) {
    if (!entry.is_object()) return "is not an object";
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) return "has no \"type\" string";
    auto value = entry.find("value");
    if (value == entry.end()) return "has no \"value\"";
    const auto& typeName = type->get_ref<const std::string&>();
    if (typeName == "int") {
        // Must come before the signed case, because is_number_integer is also true for unsigned
        // numbers. Read as signed, 18446744073709551615 would turn into -1 and pass the range
        // check.
        if (value->is_number_unsigned()) {
            auto u = value->get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT_MAX)) return "int value out of range";
            out = static_cast<int>(u);
        } else if (value->is_number_integer()) {
            auto i = value->get<std::int64_t>();
            if (i < INT_MIN || i > INT_MAX) return "int value out of range";
            out = static_cast<int>(i);
        } else {
            return "int value is not an integer";
        }
    } else if (typeName == "float") {
        if (value->is_number()) {
            double d = value->get<double>();
            // Checked before narrowing, since casting a double such as 1e39 that no float can hold
            // is undefined.
            if (std::fabs(d) > FLT_MAX) return "float value out of range";
            out = static_cast<float>(d);
        } else if (*value == "inf") {
            out = INFINITY;
        } else if (*value == "-inf") {
            out = -INFINITY;
        } else if (*value == "nan") {
            out = NAN;
        } else {
            return "float value is not a number";
        }
    } else if (typeName == "string") {
        if (!value->is_string()) return "string value is not a string";
        out = value->get<std::string>();
    } else {
        return "unknown type \"" + typeName + "\"";
    }
    return {};
}

// Returns what is wrong with the document, or an empty string once `out` holds its values.
std::string ParseDocument(const std::string& text, ValueMap& out) {
    json doc;
    if (std::string problem = ParseKeptJson(text, kFormat, doc); !problem.empty()) return problem;
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return "no \"values\" object";
    for (const auto& [key, entry] : values->items()) {
        Value value;
        std::string problem = ParseValue(entry, value);
        // One bad entry rejects the whole document; Load then moves the file aside, so the entries
        // that were fine survive in the copy.
        if (!problem.empty()) return "value \"" + key + "\" " + problem;
        out.emplace(key, std::move(value));
    }
    return {};
}

void Load(State& s) {
    const std::string name = s.file.string();
    std::string text;
    std::string readError;
    const KeptFileRead read = ReadKeptFile(s.file, text, readError);
    if (read == KeptFileRead::Missing) return;
    if (read == KeptFileRead::Failed) {
        s.saveBlockedBy = "could not read it at open (" + readError + ")";
        Log::Error("Prefs: cannot read " + name + " (" + readError +
                   "); starting with empty preferences and not saving them this run");
        return;
    }

    // Parsed into a local map, so a document that fails halfway leaves the store empty instead of
    // partly filled.
    ValueMap loaded;
    std::string problem = ParseDocument(text, loaded);
    if (problem.empty()) {
        s.values = std::move(loaded);
        return;
    }
    std::string moveError;
    std::filesystem::path copy = SetAsideKeptFile(s.file, moveError);
    if (copy.empty()) {
        s.saveBlockedBy = "it is damaged and could not be moved aside";
        Log::Error("Prefs: " + name + " is damaged (" + problem + ") and could not be moved aside (" +
                   moveError + "); starting with empty preferences and not saving them this run");
        return;
    }
    Log::Error("Prefs: " + name + " is damaged (" + problem + "); moved it to " + copy.string() +
               " and starting with empty preferences");
}

// Writes the whole map, dirty or not. With quietRepeats an error is logged only if it differs from
// the last one; a successful save clears that memory, so the same error is reported again later.
bool SaveLocked(State& s, bool quietRepeats) {
    std::string error;
    if (!s.saveBlockedBy.empty()) {
        error = "not overwriting " + s.file.string() + ": " + s.saveBlockedBy;
    } else if (AtomicFile::Write(s.file, Serialize(s.values), &error)) {
        s.dirty = false;
        s.lastSaveError.clear();
        ++s.saves;
        return true;
    }
    if (!quietRepeats || error != s.lastSaveError) Log::Error("Prefs: save failed: " + error);
    s.lastSaveError = error;
    return false;
}

void CloseLocked(State& s) {
    if (s.open && s.dirty) SaveLocked(s, false);
    // Happens even if the save failed. It also drops values set while no store was open, along
    // with any block on saving.
    s = State{};
}

// A value stored under another type gives the default, with no conversion: after SetInt, GetFloat
// returns its default. The result is copied out while the lock is still held.
template <class T, class D>
T Get(std::string_view key, D defaultValue) {
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    WarnIfClosed(s);
    auto it = s.values.find(key);
    if (it != s.values.end())
        if (auto* v = std::get_if<T>(&it->second)) return *v;
    return T(defaultValue);
}

// Strict UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07u;
        } else {
            // A stray continuation byte, C0 or C1, which could only start overlong forms, or F5
            // and above, which lie past U+10FFFF.
            return false;
        }
        // The sequence is cut off by the end of the text; this keeps the loop below from reading
        // past it.
        if (text.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0u) != 0x80u) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

void Set(std::string_view key, Value value) {
    // The file holds keys as JSON text, where invalid bytes become U+FFFD: two such keys would
    // come back as one, and one of the values would be lost.
    if (!IsValidUtf8(key)) {
        Log::Error("Prefs: the key " + json(std::string(key)).dump(-1, ' ', true, json::error_handler_t::replace) +
                   " is not valid UTF-8; its value is not stored");
        return;
    }
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    WarnIfClosed(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        it = s.values.emplace(std::string(key), std::move(value)).first;
    } else if (!SameValue(it->second, value)) {
        it->second = std::move(value);
    } else {
        // Storing an equal value neither dirties the store nor reaches the listener.
        return;
    }
    s.dirty = true;
    TellWrite(key, &it->second);
}

}  // namespace

void Prefs::Open(const std::filesystem::path& dataDir) {
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    // Comes first, so unsaved changes of the store open until now go to its own file before the
    // path is replaced.
    CloseLocked(s);
    s.open = true;
    s.file = dataDir / "prefs.json";
    // An empty folder puts prefs.json in the current directory, with nothing to create.
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) Log::Error("Prefs: cannot create data folder " + dataDir.string() + ": " + ec.message());
    }
    Load(s);
}

void Prefs::Close() {
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    CloseLocked(s);
}

bool Prefs::IsOpen() {
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    return s.open;
}

bool Prefs::HasKey(std::string_view key) {
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    WarnIfClosed(s);
    // True for a value of any type, so a getter of another type may still return its default.
    return s.values.find(key) != s.values.end();
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }

float Prefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }

void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }

void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Prefs::DeleteKey(std::string_view key) {
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    WarnIfClosed(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
    TellWrite(key, nullptr);
}

void Prefs::DeleteAll() {
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    WarnIfClosed(s);
    if (s.values.empty()) return;
    // Before the clear, because the listener is handed views of keys the map owns.
    for (const auto& entry : s.values) TellWrite(entry.first, nullptr);
    s.values.clear();
    s.dirty = true;
}

void Prefs::SetWriteListener(WriteListener listener) {
    std::lock_guard lock(StoreMutex());
    TheListener() = std::move(listener);
}

bool Prefs::Save() {
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    if (!s.open) {
        WarnIfClosed(s);
        return false;
    }
    return SaveLocked(s, false);
}

bool Prefs::SaveIfDirty() {
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    // Tested before open, so with nothing to save this succeeds even when no store is open.
    if (!s.dirty) return true;
    if (!s.open) return false;
    return SaveLocked(s, true);
}

uint64_t Prefs::SaveCount() {
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    return s.saves;
}

std::filesystem::path Prefs::FilePath() {
    State& s = TheState();
    std::lock_guard lock(StoreMutex());
    return s.file;
}

}  // namespace engine
