#pragma once
// The kill every hazard shares: its sound, the body's death pose and the delayed death.
#include <string_view>

namespace game {

void HazardKill(std::string_view sound, float delay);

}  // namespace game
