#include "core/controls/PickUp.h"

#include "core/controls/Crosshair.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "core/Item.h"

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

// The crosshair's item is only refreshed once a frame: a second press in the same frame would
// find the key it just hid and count it twice.
void PickUp::PickUpItem() {
    engine::Object* target = crosshair->Item.Get();
    if (!target || !target->ActiveInHierarchy()) return;
    engine::Ref<Item> item = target->GetComponent<Item>();
    if (item) item->Select();
}

}  // namespace game
