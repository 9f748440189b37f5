#pragma once
// A vent cover held by screws: the last screw out plays its prepared opening tween.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class TweenAnimation;
}

namespace game {

class Duct : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Duct>& t);

    // Opens on exactly the totalScrew-th call; later calls count on and do nothing.
    void CheckLock();

    engine::Ref<engine::TweenAnimation> DoAnimation;
    float force = 0;
    int totalScrew = 0;
    int indexScrew = 0;
};

}  // namespace game
