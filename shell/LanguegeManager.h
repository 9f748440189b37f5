#pragma once
// The menu's language list: one button per locale, each with a tick. Choosing a language selects
// it in the localisation system, stores its index (the boot screen applies it at the next start)
// and moves the tick.
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace game {

class LanguegeManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<LanguegeManager>& t);

    // Bound to the language buttons; waits for the localisation start-up. An index outside the
    // locales is refused with a warning.
    void SetLanguege(int id);
    // Stores `id` and shows only the tick at `id` (none when the icons end before it).
    void SetIcons(int id);
    // Ticks the language in use: the stored one when it is a locale, else the system's choice.
    void CheckLocalization();

    std::vector<engine::Ref<engine::Object>> icons;

private:
    engine::Routine ChangeLanguage(int id);
};

}  // namespace game
