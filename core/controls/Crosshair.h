#pragma once
// Decides every frame what the player aims at: a ray from the look camera places the crosshair
// and makes the item under it current, showing or hiding the pick-up button.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Ray.h"

namespace engine {
class Camera;
}

namespace game {

class Crosshair : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Crosshair>& t);

    static inline engine::Ref<Crosshair> ins;

    // Where the crosshair rests when the ray hits nothing.
    static constexpr float kMissDistance = 30.0f;

    void OnCreate() override;
    void OnUpdate() override;

    // Valid for this frame only: the object carrying the `Item` under the crosshair, or none.
    engine::Ref<engine::Object> Item;
    engine::Ref<engine::Camera> _camera;
    float maxdis = 0.0f;
    engine::Ray ray;
};

}  // namespace game
