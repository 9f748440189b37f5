#pragma once
// On a collectible or its group: registers its counter when it starts and raises it through a
// scene binding of the collectible's success event.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class ItemUiManager;

class ItemUI : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ItemUI>& t);

    void OnStart() override;

    void Init();
    void AddItem();

    engine::Ref<ItemUiManager> itemUiManager;
    std::string sprite;
    int id = 0;
    int total = 0;

private:
    void FindManager();
};

}  // namespace game
