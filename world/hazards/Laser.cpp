/*
 * Keeps a beam's length matched to what stands in its way. SetActive switches the body, hit effect
 * and flash together, and Aim, run on switching on and in each later update, places the hit effect
 * and derives the beam's scale from it. KillPlayer is separate from the ray: Aim never calls it.
 */
#include "world/hazards/Laser.h"

#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "world/hazards/HazardKill.h"

namespace game {

void Laser::Describe(engine::TypeBuilder<Laser>& t) {
    t.Field("damageOverTime", &Laser::damageOverTime)
        .Field("localScale", &Laser::localScale)
        .Field("offset", &Laser::offset)
        .Field("HitEffect", &Laser::HitEffect)
        .Field("hitLayer", &Laser::hitLayer)
        .Field("Flash", &Laser::Flash)
        .Field("MaxLength", &Laser::MaxLength)
        .Field("laserTrans", &Laser::laserTrans)
        .Field("isActive", &Laser::isActive)
        .Field("Effects", &Laser::Effects)
        .Method("SetActive", &Laser::SetActive)
        .Method("KillPlayer", &Laser::KillPlayer);
}

void Laser::SetActive(bool _isActive) {
    laserTrans->GetObject().SetActive(_isActive);
    HitEffect->GetObject().SetActive(_isActive);
    Flash->SetActive(_isActive);
    // Set before the test below, which reads the new state.
    isActive = _isActive;
    // Fitted at once: the physics steps before the next update would otherwise meet the beam at
    // its old length, so whether it reached anything would hang on the frame rate.
    if (isActive) Aim();
}

void Laser::OnUpdate() {
    if (isActive) Aim();
}

void Laser::Aim() {
    const engine::Vector3 origin = GetTransform().Position();
    const engine::Vector3 direction = GetTransform().Forward();
    engine::Transform& end = HitEffect->GetTransform();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, direction, hit, MaxLength, hitLayer)) {
        end.LookAt(hit.point + hit.normal);
        end.SetPosition(hit.point);
    } else {
        // With nothing in hitLayer within MaxLength the effect goes to the beam's far end and
        // keeps its last rotation.
        end.SetPosition(origin + direction * MaxLength);
    }
    // Read after the effect has been placed, or the beam would lag one aim behind. A local z of 6
    // with offset 0.5 gives a z scale of 3.
    laserTrans->SetLocalScale({localScale, localScale, end.LocalPosition().z * offset});
}

void Laser::KillPlayer() { HazardKill(Constant::laserhit, 2.5f); }

}  // namespace game
