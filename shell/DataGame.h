#pragma once
// The small save record: chapter, step, respawn index and held item ids. The list is shared
// with whoever handed it over; no list at all is kept as none (null in the stored text).
#include <memory>
#include <vector>

namespace game {

struct DataGame {
    int chapter = 0;
    int step = 0;
    int indexRespawn = 0;
    std::shared_ptr<std::vector<int>> items = std::make_shared<std::vector<int>>();
};

}  // namespace game
