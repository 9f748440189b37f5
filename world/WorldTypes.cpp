#include "world/WorldTypes.h"

#include "platform/TypeRegistry.h"
#include "world/doors/Door.h"
#include "world/doors/DoubleDoor.h"
#include "world/doors/SingleDoor.h"
#include "world/doors/SlidingDoor.h"
#include "world/items/Item.h"
#include "world/items/ItemManager.h"
#include "world/items/Key.h"
#include "world/locks/CardLock.h"
#include "world/locks/CheckCollisonDrone.h"
#include "world/locks/ClickLock.h"
#include "world/locks/ElementalMonument.h"
#include "world/locks/Lock.h"
#include "world/locks/TakePhoto.h"

namespace game {

void RegisterWorldTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<Item, engine::Behaviour>("Item");
    r.RegisterComponent<Key, Item>("Key");
    r.RegisterComponent<ItemManager, engine::Behaviour>("ItemManager");
    r.RegisterComponent<Lock, Item>("Lock");
    r.RegisterComponent<CardLock, Lock>("CardLock");
    r.RegisterComponent<ElementalMonument, Lock>("ElementalMonument");
    r.RegisterComponent<TakePhoto, Lock>("TakePhoto");
    r.RegisterComponent<ClickLock, engine::Behaviour>("ClickLock");
    r.RegisterComponent<CheckCollisonDrone, engine::Behaviour>("CheckCollisonDrone");
    r.RegisterComponent<Door, engine::Behaviour>("Door");
    r.RegisterComponent<DoubleDoor, Door>("DoubleDoor");
    r.RegisterComponent<SingleDoor, Door>("SingleDoor");
    r.RegisterComponent<SlidingDoor, DoubleDoor>("SlidingDoor");
    r.RegisterAsset<ItemsData>("ItemsData");
}

}  // namespace game
