#include "world/items/Key.h"

#include "core/GameManager.h"
#include "platform/Object.h"
#include "world/items/ItemManager.h"

namespace game {

void Key::Describe(engine::TypeBuilder<Key>& t) { t.Field("id", &Key::id); }

// Handlers of `success` run while the key is still shown and before its count rises.
void Key::Select() {
    PlaySuccess();
    GetObject().SetActive(false);
    GameManager::ins->itemManager->AddItem(id);
}

}  // namespace game
