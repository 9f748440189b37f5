#pragma once
// A collectible item: selecting it hides it and counts one more key of its id.
#include "core/Item.h"

namespace game {

class Key : public Item {
public:
    static void Describe(engine::TypeBuilder<Key>& t);
    void Select() override;

    int id = 0;
};

}  // namespace game
