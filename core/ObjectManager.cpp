/*
 * Works on whole groups of items through the objects that carry them: showing and hiding switch
 * those objects on and off, while selecting runs each item's own `Select`. The manager's calls
 * look up a group by index and pass the work to it.
 */
#include "core/ObjectManager.h"

#include "core/Item.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"

namespace game {

void Items::Describe(engine::TypeBuilder<Items>& t) { t.Field("name", &Items::name).Field("items", &Items::items); }

void Items::GetItems() {
    for (auto& item : items) item->GetObject().SetActive(true);
}

void Items::ReTurnItems() {
    for (auto& item : items) item->GetObject().SetActive(false);
}

void Items::SelectItems(bool isPlaySound) {
    for (auto& item : items) {
        // The flag stays on the item: after SelectItems(false), a later Select is silent too until
        // something sets it again.
        item->isPlaySound = isPlaySound;
        item->Select();
    }
}

void ObjectManager::Describe(engine::TypeBuilder<ObjectManager>& t) {
    t.Field("items", &ObjectManager::items)
        .Field("elevators", &ObjectManager::elevators)
        .Field("doors", &ObjectManager::doors)
        .Field("clickLocks", &ObjectManager::clickLocks)
        .Field("objectSfxs", &ObjectManager::objectSfxs)
        .Method("GetItems", &ObjectManager::GetItems)
        .Method("ReTurnItems", &ObjectManager::ReTurnItems);
}

void ObjectManager::GetItems(int id) { engine::At(items, id).GetItems(); }
void ObjectManager::ReTurnItems(int id) { engine::At(items, id).ReTurnItems(); }
void ObjectManager::SelectItems(int id, bool isPlaySound) { engine::At(items, id).SelectItems(isPlaySound); }
// Shows one member and leaves the rest of its group alone: GetItem(1, 2) activates the third item
// of the second group.
void ObjectManager::GetItem(int id, int index) {
    engine::At(engine::At(items, id).items, index)->GetObject().SetActive(true);
}

}  // namespace game
