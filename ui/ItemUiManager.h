#pragma once
// The collectible counters of the heads-up display. The interface manager shows and hides their
// object with the rest of the display; the counters themselves are not written yet.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class ItemUiManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ItemUiManager>&) {}
};

}  // namespace game
