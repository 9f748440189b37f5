#pragma once
// Switches a group of screws (or similar props) on and off as pick-up targets and as
// highlighted objects, and plays the wrench sound; bound to item and animation events.
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Collider;
class Outline;
}  // namespace engine

namespace game {

class ScrewManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ScrewManager>& t);

    void CanPickUp(bool _canPickup);
    void OnEffects(bool onActive);
    void SfxScrew();

    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Ref<engine::Outline>> effects;
};

}  // namespace game
