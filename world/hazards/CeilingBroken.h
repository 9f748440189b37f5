#pragma once
// A ceiling slab that drops on the player: the view turns up, the lamp flickers, the pieces
// burst. TurnBack hangs it again, at rest.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class Broken;
class Sensor;

class CeilingBroken : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CeilingBroken>& t);

    // Debug key B drops the slab.
    void OnUpdate() override;

    void KillPlayer();
    void Broken();
    void PLayerShake();
    // Also when the slab never fell.
    void TurnBack();

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<game::Broken> broken;
    engine::Ref<engine::Collider> m_collider;
    engine::Ref<Sensor> sensor;
    engine::Ref<engine::Object> light;

private:
    engine::Routine Lamp();
};

}  // namespace game
