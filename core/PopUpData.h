#pragma once
// A data asset with a list of hint pictures; content only, read by nothing in the code.
#include <string>
#include <vector>

#include "platform/FieldTraits.h"

namespace game {

class PopUpData {
public:
    static void Describe(engine::TypeBuilder<PopUpData>& t) { t.Field("sprites", &PopUpData::sprites); }

    std::vector<std::string> sprites;
};

}  // namespace game
