#pragma once
// The pick-up button: shown while the crosshair rests on an item; pressing it selects that item.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class Crosshair;

class PickUp : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PickUp>& t);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    // Does nothing when the crosshair holds no item, a hidden one, or an object that is no item.
    void PickUpItem();

    engine::Ref<engine::Object> CrosshairSensor;
    engine::Ref<Crosshair> crosshair;
};

}  // namespace game
