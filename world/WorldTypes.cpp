#include "world/WorldTypes.h"

#include "platform/TypeRegistry.h"
#include "world/items/Item.h"
#include "world/items/ItemManager.h"
#include "world/items/Key.h"
#include "world/locks/CheckCollisonDrone.h"
#include "world/locks/ClickLock.h"
#include "world/locks/Lock.h"

namespace game {

void RegisterWorldTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<Item, engine::Behaviour>("Item");
    r.RegisterComponent<Key, Item>("Key");
    r.RegisterComponent<ItemManager, engine::Behaviour>("ItemManager");
    r.RegisterComponent<Lock, Item>("Lock");
    r.RegisterComponent<ClickLock, engine::Behaviour>("ClickLock");
    r.RegisterComponent<CheckCollisonDrone, engine::Behaviour>("CheckCollisonDrone");
    r.RegisterAsset<ItemsData>("ItemsData");
}

}  // namespace game
