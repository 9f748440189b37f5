/*
 * Checks a list of named pointers in the order given and answers whether an action may go on.
 */
#include "characters/ActionReferences.h"

#include <string>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace game {

bool HasReferences(const engine::Component& self, const char* action,
                   std::initializer_list<std::pair<const char*, const void*>> references) {
    // Stops at the first null, so with a, b and c where b and c are null only b is logged. An
    // empty list gives true.
    for (const auto& [field, target] : references) {
        if (target) continue;
        engine::Log::Warning(self.TypeName() + " on " + self.GetObject().Path() + ": no " + field + "; " + action +
                             " ends");
        return false;
    }
    return true;
}

}  // namespace game
