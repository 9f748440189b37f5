/*
 * Keeps the selected locale, the stored index and the ticks in step. SetLanguege starts
 * ChangeLanguage, which selects the locale and ends in SetIcons, where the index is stored and the
 * ticks are redrawn; CheckLocalization ends in SetIcons too, but selects no locale. One id serves
 * both lists, so `icons` must be in the same order as AvailableLocales.
 */
#include "shell/LanguegeManager.h"

#include <string>

#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/localization/Localization.h"

namespace game {

namespace {
// With 3 locales, ids 0 to 2 pass; with an empty list none does.
bool IsLocale(int id) { return id >= 0 && id < static_cast<int>(engine::Localization::AvailableLocales().size()); }
}  // namespace

void LanguegeManager::Describe(engine::TypeBuilder<LanguegeManager>& t) {
    t.Field("icons", &LanguegeManager::icons)
        .Method("SetLanguege", &LanguegeManager::SetLanguege)
        .Method("SetIcons", &LanguegeManager::SetIcons)
        .Method("CheckLocalization", &LanguegeManager::CheckLocalization);
}

void LanguegeManager::SetLanguege(int id) { StartRoutine(ChangeLanguage(id)); }

engine::Routine LanguegeManager::ChangeLanguage(int id) {
    auto init = engine::Localization::InitializationOperation();
    while (!init.IsDone()) co_await engine::NextFrame();
    // Tested after the wait, so the id is measured against the list as it stands once localisation
    // has started up.
    if (!IsLocale(id)) {
        engine::Log::Warning("LanguegeManager: language " + std::to_string(id) + " is not among the " +
                             std::to_string(engine::Localization::AvailableLocales().size()) + " locales");
        co_return;
    }
    engine::Localization::SetSelectedLocale(id);
    SetIcons(id);
}

void LanguegeManager::SetIcons(int id) {
    engine::Prefs::SetInt(Constant::localizationID, id);
    // An empty slot is skipped but still counts, so the icons after it keep their index.
    for (size_t i = 0; i < icons.size(); ++i)
        if (icons[i]) icons[i]->SetActive(static_cast<int>(i) == id);
}

void LanguegeManager::CheckLocalization() {
    if (engine::Prefs::HasKey(Constant::localizationID)) {
        const int id = engine::Prefs::GetInt(Constant::localizationID);
        engine::Log::Debug("ghjk");
        if (IsLocale(id)) {
            SetIcons(id);
            return;
        }
        // A damaged or outdated index: the system's choice stands and replaces it.
        engine::Log::Warning("LanguegeManager: stored language " + std::to_string(id) +
                             " is not a locale; the language in use is taken instead");
    }
    const std::string& selected = engine::Localization::SelectedLocale();
    // With no locale selected there is nothing to tick, and the pref stays as it was.
    if (selected.empty()) return;
    const auto& locales = engine::Localization::AvailableLocales();
    // Turns the selected locale back into its index; a locale that is not in the list leaves the
    // pref and the ticks alone.
    for (size_t i = 0; i < locales.size(); ++i)
        if (locales[i] == selected) SetIcons(static_cast<int>(i));
}

}  // namespace game
