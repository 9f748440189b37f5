#include "world/WorldTypes.h"

#include "platform/TypeRegistry.h"
#include "world/items/Item.h"
#include "world/items/ItemManager.h"
#include "world/items/Key.h"

namespace game {

void RegisterWorldTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<Item, engine::Behaviour>("Item");
    r.RegisterComponent<Key, Item>("Key");
    r.RegisterComponent<ItemManager, engine::Behaviour>("ItemManager");
    r.RegisterAsset<ItemsData>("ItemsData");
}

}  // namespace game
