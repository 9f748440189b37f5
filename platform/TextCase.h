#pragma once
// Unicode lower case, for names that are kept in lower case and compared in any letter case.
#include <string>
#include <string_view>

namespace engine {

// Every letter lowered by the Unicode rules ("Étape" -> "étape"), composed (NFC) so that a
// letter typed with a combining accent matches the same letter typed whole. Text that is not
// valid UTF-8 has its ASCII letters lowered and every other byte left as it is.
std::string LowerCase(std::string_view text);

}  // namespace engine
