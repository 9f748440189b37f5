#pragma once
// The models the player carries in hand, shown and hidden by index, and the hands' root.
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace game {

class PlayerItem : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PlayerItem>& t);

    void GetItem(int index);
    void ReturnItem(int index);
    void ReturnAllItem();

    std::vector<engine::Ref<engine::Object>> items;
    engine::Ref<engine::Transform> handTransforms;  // hidden while the drone is driven
};

}  // namespace game
