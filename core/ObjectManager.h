#pragma once
// The chapter's registry of scene objects, with groups of items shown, hidden or selected together.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class Item;
class Elevator;
class Door;
class ClickLock;
class ObjectSfx;

// A named group of items, addressed by its index in ObjectManager::items.
struct Items {
    static void Describe(engine::TypeBuilder<Items>& t);

    void GetItems();
    void ReTurnItems();
    // Selects each member as if the player picked it up, with or without its sound.
    void SelectItems(bool isPlaySound);

    std::string name;
    std::vector<engine::Ref<Item>> items;
};

class ObjectManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ObjectManager>& t);

    void GetItems(int id);
    void ReTurnItems(int id);
    void SelectItems(int id, bool isPlaySound);
    void GetItem(int id, int index);

    std::vector<Items> items;
    std::vector<engine::Ref<Elevator>> elevators;
    std::vector<engine::Ref<Door>> doors;
    std::vector<engine::Ref<ClickLock>> clickLocks;
    std::vector<engine::Ref<ObjectSfx>> objectSfxs;
};

}  // namespace game
