/*
 * Shows the crosshair sensor while this component is enabled and, on a press, selects the item the
 * crosshair holds.
 */
#include "ui/PickUp.h"

#include "core/controls/Crosshair.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "world/items/Item.h"

namespace game {

void PickUp::Describe(engine::TypeBuilder<PickUp>& t) {
    t.Field("CrosshairSensor", &PickUp::CrosshairSensor)
        .Field("crosshair", &PickUp::crosshair)
        .Method("PickUpItem", &PickUp::PickUpItem);
}

void PickUp::OnStart() {
    GetObject().SetActive(false);
    crosshair = Crosshair::ins;
}

void PickUp::OnEnable() {
    CrosshairSensor->SetActive(true);
}

void PickUp::OnDisable() {
    CrosshairSensor->SetActive(false);
}

void PickUp::PickUpItem() {
    // Call only while the crosshair's Item is set and carries an Item component.
    crosshair->Item->GetComponent<Item>()->Select();
}

}  // namespace game
