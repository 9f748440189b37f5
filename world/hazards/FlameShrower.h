#pragma once
// A flame jet: while allowed, it burns for 5 seconds with its damage box on, pauses for its own
// delay and burns again. The flame effect's own length is set in the scene.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class BoxCollider;
class ParticleSystem;
}  // namespace engine

namespace game {

class ObjectSfx;

class FlameShrower : public engine::Behaviour {
public:
    static constexpr float kBurnTime = 5.0f;

    static void Describe(engine::TypeBuilder<FlameShrower>& t);

    // Each call starts a cycle of its own: two calls run two overlapping cycles.
    void StartBreathe();
    void Breathe();
    // The running burst still lasts its full time; the cycle ends at the next burst.
    void StopBreath() { canBreathe = false; }

    engine::Ref<engine::BoxCollider> boxCollider;
    float timeDelay = 5;
    engine::Ref<engine::ParticleSystem> fxFlameShrower;
    engine::Ref<ObjectSfx> objectSfx;
    float startDelay = 0;
    bool canBreathe = false;

private:
    engine::Routine FirstBurst();
    engine::Routine BurstEnd();
    engine::Routine Pause();
};

}  // namespace game
