#pragma once
// The scene's record of the gift the player carries. It keeps the last gift after a hand-over,
// until the next one is picked up.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class Gift;

class GiveGift : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<GiveGift>& t);

    engine::Ref<Gift> currentGift;
};

}  // namespace game
