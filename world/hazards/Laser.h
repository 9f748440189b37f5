#pragma once
// A laser beam: while on, each frame it casts a ray along its forward axis and stretches its
// visible body to the hit effect, which sits where the ray stops (or at its full length).
#include <vector>

#include "platform/Component.h"
#include "platform/LayerMask.h"
#include "platform/TypeRegistry.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Laser : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Laser>& t);

    void OnUpdate() override;

    void SetActive(bool _isActive);
    // Kills whether the beam is on or not: only the scene binding decides when it is reached.
    void KillPlayer();

    int damageOverTime = 30;
    float localScale = 0.2f;
    float offset = 0;
    engine::Ref<engine::ParticleSystem> HitEffect;
    engine::LayerMask hitLayer;
    engine::Ref<engine::Object> Flash;
    float MaxLength = 0;
    engine::Ref<engine::Transform> laserTrans;
    bool isActive = false;
    std::vector<engine::Ref<engine::ParticleSystem>> Effects;

private:
    // Casts the ray and fits the beam and the hit effect to it.
    void Aim();
};

}  // namespace game
