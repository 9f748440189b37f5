#pragma once
// Key counts of the scene, by key id.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class ItemManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ItemManager>& t);

    void AddItem(int id);
    bool CheckItem(int id, float total) const;
    void RemoveItem(int id);

    std::vector<int> items;
};

// Names of a key and the lock it opens, by id; content only.
struct ItemRecord {
    static void Describe(engine::TypeBuilder<ItemRecord>& t);
    std::string namekey;
    std::string namelock;
    int id = 0;
};

class ItemsData {
public:
    static void Describe(engine::TypeBuilder<ItemsData>& t);
    std::vector<ItemRecord> items;
};

}  // namespace game
