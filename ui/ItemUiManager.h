#pragma once
// The collectible counters of the heads-up display. Counter ids index both the slot list and the
// manager's children: child number `id` is the display of counter `id`.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class ItemDisplay;

class ItemUiManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ItemUiManager>& t);

    // The first registration of an id wins: a later one keeps its icon and total.
    void AddItemDisplay(int id, std::string sprite, int maxvalue);
    void UpdateItem(int id);

    // Empty slots hold none.
    std::vector<engine::Ref<ItemDisplay>> items;

private:
    // The display of child `id`, or none (with a log line) when there is no such child.
    engine::Ref<ItemDisplay> ChildDisplay(int id) const;
};

}  // namespace game
