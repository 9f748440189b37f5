/*
 * Expands the shared key list into one array, built on the first call and returned by reference
 * afterwards.
 */
#include "common/Constant.h"

namespace game {

const std::array<std::string_view, Constant::keyCount>& Constant::AllKeys() {
    static const std::array<std::string_view, keyCount> keys{
#define GAME_KEY(name) Constant::name,
#include "common/ConstantKeys.def"
#undef GAME_KEY
    };
    return keys;
}

}  // namespace game
