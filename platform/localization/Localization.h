#pragma once
// The localisation facade of the running engine: the locales of content/localization/locales.json,
// the selected locale and its change notification, and string lookup by table name and key in
// content/localization/<locale>/<Table>.json.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AsyncOperation.h"
#include "platform/ListenerList.h"
#include "platform/localization/LocalizedString.h"
#include "platform/localization/StringTable.h"
#include "platform/localization/TableReference.h"

namespace engine {

class Localization {
public:
    static constexpr const char* kLocalesFile = "localization/locales.json";

    // Locale codes in the order of the content's list.
    static const std::vector<std::string>& AvailableLocales();
    // The selected locale's code; empty when there is none (no locales in content).
    static const std::string& SelectedLocale();
    static int SelectedLocaleIndex();
    // False (with a warning) for an index or code not in the list. Listeners hear of a change only.
    static bool SetSelectedLocale(int index);
    static bool SetSelectedLocale(std::string_view code);
    static int AddSelectedLocaleChangedListener(std::function<void(const std::string&)> listener);
    static void RemoveSelectedLocaleChangedListener(int id);

    // The table in the selected locale; null (with a warning) when the content has none or the
    // reference is not by name.
    static const StringTable* GetTable(const TableReference& table);
    // The entry's text, formatted with `args`. A reference by identifier or an empty one finds
    // nothing: only names are looked up. A miss gives MissingText and a warning line.
    static std::string GetString(const TableReference& table, std::string_view key,
                                 const std::vector<LocalizedArgument>& args = {});
    static std::string MissingText(const TableReference& table, std::string_view key);

    // Done on a later frame than the first use of localisation; failed when the locale list
    // cannot be read. Lookups work before it is done.
    static AsyncOperationHandle<bool> InitializationOperation();
    static bool IsInitialized();

    // The list LocalizedString subscribes to while it has listeners.
    static std::weak_ptr<ListenerList<const std::string&>> LocaleChangedList();
};

}  // namespace engine
