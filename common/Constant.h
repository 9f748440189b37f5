#pragma once
// The shared key table: animator parameter and state names, layer and object names, preference
// keys, scene names and sound keys. Each key's text is exactly its field name; the keys are
// listed once, in ConstantKeys.def.
#include <array>
#include <cstddef>
#include <string_view>

namespace game {

struct Constant {
    static constexpr int maxChapter = 4;

#define GAME_KEY(name) static constexpr std::string_view name = #name;
#include "common/ConstantKeys.def"
#undef GAME_KEY

#define GAME_KEY(name) +1
    static constexpr std::size_t keyCount = 0
#include "common/ConstantKeys.def"
        ;
#undef GAME_KEY

    // Every key in declared order, for tools and tests.
    static const std::array<std::string_view, keyCount>& AllKeys();
};

}  // namespace game
