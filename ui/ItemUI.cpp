/*
 * Hands its id, icon and total to the counter manager on start; later it sends only the id, so an
 * item counts only after its id is registered.
 */
#include "ui/ItemUI.h"

#include "platform/FieldTraits.h"
#include "ui/ItemUiManager.h"
#include "ui/UIManager.h"

namespace game {

void ItemUI::Describe(engine::TypeBuilder<ItemUI>& t) {
    t.Field("itemUiManager", &ItemUI::itemUiManager)
        .Field("sprite", &ItemUI::sprite)
        .Field("id", &ItemUI::id)
        .Field("total", &ItemUI::total)
        .Method("Init", &ItemUI::Init)
        .Method("AddItem", &ItemUI::AddItem);
}

void ItemUI::OnStart() { Init(); }

// A reference set by the scene is kept; Init and AddItem both call this first, so neither relies
// on the other for it.
void ItemUI::FindManager() {
    if (!itemUiManager) itemUiManager = UIManager::ins->itemUiManager;
}

void ItemUI::Init() {
    FindManager();
    itemUiManager->AddItemDisplay(id, sprite, total);
}

void ItemUI::AddItem() {
    FindManager();
    itemUiManager->UpdateItem(id);
}

}  // namespace game
