/*
 * Converts between key codes and their content names through one shared table, by index one way
 * and by linear search the other.
 */
#include "platform/input/KeyCode.h"

namespace engine {

const char* KeyName(KeyCode key) {
    // A negative code becomes a huge size_t, so the single upper bound check rejects it too.
    const auto i = static_cast<size_t>(key);
    const auto& table = EnumNames<KeyCode>::values;
    return i < std::size(table) ? table[i].first : "None";
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (auto& [n, k] : EnumNames<KeyCode>::values)
        if (name == n) return k;
    return std::nullopt;
}

}  // namespace engine
