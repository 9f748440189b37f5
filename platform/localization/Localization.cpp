/*
 * Keeps the running engine's locale list, selection and string tables, and answers text lookups
 * from them. The first facade call that needs this state starts it: the locale list is read at
 * once, while the operation reporting success or failure completes through the operation queue. A
 * lookup goes from the selected locale to a table, read from content on first request and cached
 * even when missing, and then to the entry's text. A changed selection is announced through a
 * shared listener list.
 */
#include "platform/localization/Localization.h"

#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/System.h"
#include "platform/assets/OperationQueue.h"

namespace engine {

namespace {

// One engine's localisation state; made on first use of the facade.
class LocalizationSystem : public System {
public:
    std::vector<std::string> locales;
    // Index into locales, or -1 when no locale is selected.
    int selected = -1;
    bool started = false;
    // Empty after a successful load; otherwise it becomes the failure message of init.
    std::string localesError;
    // (locale, table) to the loaded table, or null once it is known to be missing.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<StringTable>, std::less<>> tables;
    // Shared ownership lets LocaleChangedList give out weak pointers and lets Select hold the list
    // while it raises.
    std::shared_ptr<ListenerList<const std::string&>> localeChanged =
        std::make_shared<ListenerList<const std::string&>>();
    AsyncOperationHandle<bool> init = AsyncOperationHandle<bool>::Create();

    void Start() {
        // Set before loading, so a failed load is not tried again on every later facade call.
        started = true;
        try {
            LoadLocales();
        } catch (const ContentError& e) {
            localesError = e.what();
            locales.clear();
            selected = -1;
            Log::Error(std::string("Localization: ") + e.what());
        }
        // The callback holds its own copies of the operation's data and the error, so it needs
        // nothing from this system when it runs.
        auto data = init.Shared();
        OperationQueue::Current().Schedule(data, [data, error = localesError](OperationCore&) {
            if (error.empty())
                data->Succeed(true);
            else
                data->Fail(error);
        });
    }

    // Checks the whole file into local variables and assigns the members only at the end, so a
    // throw leaves them as they were.
    void LoadLocales() {
        Content* content = Engine::Current().GetContent();
        if (!content) throw ContentError(std::string(Localization::kLocalesFile) + ": no content is loaded");
        const nlohmann::json& j = content->ReadJson(Localization::kLocalesFile);
        auto fail = [](const std::string& m) {
            throw ContentError(std::string(Localization::kLocalesFile) + ": " + m);
        };
        // The order matters: operator[] on a const json object needs the key to exist, so contains
        // comes first.
        if (!j.is_object() || !j.contains("locales") || !j["locales"].is_array())
            fail("expected {\"locales\": [...], \"default\": ...}");
        for (auto& [k, v] : j.items())
            if (k != "locales" && k != "default") fail("unknown key \"" + k + "\"");
        std::vector<std::string> list;
        for (auto& l : j["locales"]) {
            if (!l.is_string() || l.get<std::string>().empty()) fail("locale codes are non-empty strings");
            // Selection by code stops at the first match, so a second copy of a code could only be
            // reached by index.
            for (auto& seen : list)
                if (seen == l.get<std::string>()) fail("locale \"" + seen + "\" is listed twice");
            list.push_back(l.get<std::string>());
        }
        // Without "default" the first locale is selected, or none if the list is empty. With
        // ["en", "de"] and default "de", def ends as 1; with an empty list, a default fails the
        // load.
        int def = list.empty() ? -1 : 0;
        if (j.contains("default")) {
            if (!j["default"].is_string()) fail("\"default\" must be a locale code");
            def = -1;
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i] == j["default"].get<std::string>()) def = static_cast<int>(i);
            if (def < 0)
                fail("default locale \"" + j["default"].get<std::string>() + "\" is not in the list");
        }
        locales = std::move(list);
        selected = def;
    }

    // The returned table belongs to the map. Its address stays valid as more tables are added,
    // because map nodes do not move.
    const StringTable* Table(const std::string& locale, std::string_view name) {
        auto key = std::make_pair(locale, std::string(name));
        // A hit can be null: the table was missing or malformed earlier, and it is neither read
        // nor logged again.
        if (auto it = tables.find(key); it != tables.end()) return it->second.get();
        std::unique_ptr<StringTable> table;
        const std::string file = "localization/" + locale + "/" + std::string(name) + ".json";
        Content* content = Engine::Current().GetContent();
        if (!content || !content->Exists(file)) {
            Log::Warning("Localization: no string table '" + std::string(name) + "' for locale '" + locale +
                         "' (" + file + ")");
        } else {
            try {
                const nlohmann::json& j = content->ReadJson(file);
                if (!j.is_object()) throw ContentError(file + ": a string table maps keys to texts");
                table = std::make_unique<StringTable>(std::string(name), locale);
                for (auto& [k, v] : j.items()) {
                    if (!v.is_string()) throw ContentError(file + ": entry \"" + k + "\" must be a string");
                    table->Set(k, v.get<std::string>());
                }
            } catch (const ContentError& e) {
                Log::Error(std::string("Localization: ") + e.what());
                // One bad entry drops the whole table, including entries already set, so lookups
                // do not see a half-read one.
                table.reset();
            }
        }
        // Taken before the move below leaves table null.
        const StringTable* out = table.get();
        tables.emplace(std::move(key), std::move(table));
        return out;
    }

    bool Select(int index) {
        if (index < 0 || index >= static_cast<int>(locales.size())) {
            Log::Warning("Localization: no locale at index " + std::to_string(index) + " (" +
                         std::to_string(locales.size()) + " available)");
            return false;
        }
        // Selecting the current locale again succeeds without raising the listeners.
        if (index == selected) return true;
        // Changed before the raise, so a listener that looks up text already gets the new locale.
        selected = index;
        // A copy: a listener may select again.
        const std::string code = locales[static_cast<size_t>(index)];
        // Keeps the list alive until Raise returns, even if a listener brings this system down.
        std::shared_ptr<ListenerList<const std::string&>> list = localeChanged;
        list->Raise("locale changed listener", code);
        return true;
    }
};

LocalizationSystem& Sys() {
    auto& s = Engine::Current().GetSystem<LocalizationSystem>();
    if (!s.started) s.Start();
    return s;
}

}  // namespace

// The reference points into the engine's state, so it must not be kept beyond that engine.
const std::vector<std::string>& Localization::AvailableLocales() {
    return Sys().locales;
}

const std::string& Localization::SelectedLocale() {
    // Gives the returned reference something lasting to refer to when no locale is selected.
    static const std::string none;
    auto& s = Sys();
    return s.selected < 0 ? none : s.locales[static_cast<size_t>(s.selected)];
}

int Localization::SelectedLocaleIndex() {
    return Sys().selected;
}

bool Localization::SetSelectedLocale(int index) {
    return Sys().Select(index);
}

bool Localization::SetSelectedLocale(std::string_view code) {
    auto& s = Sys();
    for (size_t i = 0; i < s.locales.size(); ++i)
        if (s.locales[i] == code) return s.Select(static_cast<int>(i));
    Log::Warning("Localization: no locale '" + std::string(code) + "'");
    return false;
}

int Localization::AddSelectedLocaleChangedListener(std::function<void(const std::string&)> listener) {
    return Sys().localeChanged->Add(std::move(listener));
}

void Localization::RemoveSelectedLocaleChangedListener(int id) {
    Sys().localeChanged->Remove(id);
}

// Weak, so a subscriber does not keep the list alive and can tell from expired() that it is gone.
std::weak_ptr<ListenerList<const std::string&>> Localization::LocaleChangedList() {
    return Sys().localeChanged;
}

const StringTable* Localization::GetTable(const TableReference& table) {
    if (!table.IsByName()) {
        // A reference by Id gets a warning here; any other kind that is not by name returns null
        // without one.
        if (table.ReferenceType() == TableReferenceType::Id)
            Log::Warning("Localization: string tables are found by name only, not by " + table.ToString());
        return nullptr;
    }
    auto& s = Sys();
    if (s.selected < 0) return nullptr;
    return s.Table(s.locales[static_cast<size_t>(s.selected)], table.Name());
}

std::string Localization::MissingText(const TableReference& table, std::string_view key) {
    return "No translation found for '" + std::string(key) + "' in " + table.ToString();
}

std::string Localization::GetString(const TableReference& table, std::string_view key,
                                    const std::vector<LocalizedArgument>& args) {
    const StringTable* t = GetTable(table);
    const std::string* text = t ? t->Find(key) : nullptr;
    // No locale, no table and no such key all end here. Unlike a missing table file, logged once
    // per locale, this warning repeats on each failed lookup.
    if (!text) {
        std::string missing = MissingText(table, key);
        const std::string& locale = SelectedLocale();
        Log::Warning(missing + (locale.empty() ? std::string(" (no locale)") : " (locale " + locale + ")"));
        return missing;
    }
    // Without arguments the text is returned as written, so a "{0}" in it stays and is not warned
    // about.
    return args.empty() ? *text : FormatLocalized(*text, args);
}

AsyncOperationHandle<bool> Localization::InitializationOperation() {
    return Sys().init;
}

// Even asking starts localisation, since Sys reads the locale list on first use.
bool Localization::IsInitialized() {
    return Sys().init.IsDone();
}

}  // namespace engine
