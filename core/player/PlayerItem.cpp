/*
 * Shows and hides the hand models by switching their objects active; no model is created or
 * destroyed, so indexes keep their meaning.
 */
#include "core/player/PlayerItem.h"

#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"

namespace game {

void PlayerItem::Describe(engine::TypeBuilder<PlayerItem>& t) {
    t.Field("items", &PlayerItem::items)
        .Field("handTransforms", &PlayerItem::handTransforms)
        .Method("GetItem", &PlayerItem::GetItem)
        .Method("ReturnItem", &PlayerItem::ReturnItem)
        .Method("ReturnAllItem", &PlayerItem::ReturnAllItem);
}

void PlayerItem::GetItem(int index) { engine::At(items, index)->SetActive(true); }

void PlayerItem::ReturnItem(int index) { engine::At(items, index)->SetActive(false); }

void PlayerItem::ReturnAllItem() {
    // Empty slots and models already hidden are passed over, so a repeated call changes nothing.
    for (auto& item : items)
        if (engine::Object* o = item.Get(); o && o->ActiveSelf()) o->SetActive(false);
}

}  // namespace game
