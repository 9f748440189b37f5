/*
 * Keeps one count per id in a vector, with the id as the index. Adding grows the vector when
 * needed, while checking and removing leave its size alone and tolerate ids outside it.
 */
#include "world/items/ItemManager.h"

#include "platform/EngineError.h"
#include "platform/FieldTraits.h"

namespace game {

void ItemManager::Describe(engine::TypeBuilder<ItemManager>& t) {
    t.Field("items", &ItemManager::items).Method("AddItem", &ItemManager::AddItem).Method("RemoveItem", &ItemManager::RemoveItem);
}

void ItemManager::AddItem(int id) {
    // With 2 entries, adding id 4 makes 5 entries, the new ones 0, and the count of id 4 then
    // becomes 1.
    if (id >= static_cast<int>(items.size())) items.resize(static_cast<size_t>(id) + 1, 0);
    engine::At(items, id) += 1;
}

// An id outside the list fails even for a total of 0. Counts are compared as floats, so a total of
// 1.5 needs two keys.
bool ItemManager::CheckItem(int id, float total) const {
    if (id < 0 || id >= static_cast<int>(items.size())) return false;
    return static_cast<float>(items[static_cast<size_t>(id)]) >= total;
}

void ItemManager::RemoveItem(int id) {
    if (id >= 0 && id < static_cast<int>(items.size())) items[static_cast<size_t>(id)] -= 1;
}

void ItemRecord::Describe(engine::TypeBuilder<ItemRecord>& t) {
    t.Field("namekey", &ItemRecord::namekey).Field("namelock", &ItemRecord::namelock).Field("id", &ItemRecord::id);
}

void ItemsData::Describe(engine::TypeBuilder<ItemsData>& t) { t.Field("items", &ItemsData::items); }

}  // namespace game
