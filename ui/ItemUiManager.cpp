/*
 * Turns the manager's child objects into counters: registering an id wakes the child at that
 * position, fills it and stores it in the slot list, and later updates go through that list alone.
 * Both public methods check the id's range before they index.
 */
#include "ui/ItemUiManager.h"

#include <utility>

#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "ui/ItemDisplay.h"

namespace game {

void ItemUiManager::Describe(engine::TypeBuilder<ItemUiManager>& t) {
    t.Field("items", &ItemUiManager::items).Method("UpdateItem", &ItemUiManager::UpdateItem);
}

engine::Ref<ItemDisplay> ItemUiManager::ChildDisplay(int id) const {
    const auto& children = GetObject().Children();
    // Stays empty for an id out of range and for a child without the component, so one warning
    // covers both.
    engine::Ref<ItemDisplay> display;
    if (id >= 0 && id < static_cast<int>(children.size()))
        display = children[static_cast<size_t>(id)]->GetComponent<ItemDisplay>();
    if (!display) engine::Log::Warning("ItemUiManager: no counter display for id " + std::to_string(id));
    return display;
}

void ItemUiManager::AddItemDisplay(int id, std::string sprite, int maxvalue) {
    if (id >= 0 && id < static_cast<int>(items.size()) && items[static_cast<size_t>(id)]) return;
    engine::Ref<ItemDisplay> display = ChildDisplay(id);
    if (!display) return;
    display->GetObject().SetActive(true);
    display->Init(std::move(sprite), maxvalue);
    // Ids may arrive in any order: registering 3 in an empty list makes four slots, and 0 to 2
    // hold none until their own ids come.
    if (id >= static_cast<int>(items.size())) items.resize(static_cast<size_t>(id) + 1);
    items[static_cast<size_t>(id)] = display;
}

// Scenes raise only registered ids; anything else is a content slip worth a line, not a stop.
void ItemUiManager::UpdateItem(int id) {
    if (id < 0 || id >= static_cast<int>(items.size()) || !items[static_cast<size_t>(id)]) {
        engine::Log::Warning("ItemUiManager: counter " + std::to_string(id) + " is not registered");
        return;
    }
    items[static_cast<size_t>(id)]->UpdateString();
}

}  // namespace game
