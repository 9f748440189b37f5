/*
 * Forwards each call straight to its list or to the audio manager and keeps no state of its own,
 * so pick-up and highlight can be switched separately and in either order.
 */
#include "world/panels/ScrewManager.h"

#include <string>

#include "audio/AudioManager.h"
#include "core/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/physics/Collider.h"
#include "platform/render/Outline.h"

namespace game {

void ScrewManager::Describe(engine::TypeBuilder<ScrewManager>& t) {
    t.Field("colliders", &ScrewManager::colliders)
        .Field("effects", &ScrewManager::effects)
        .Method("CanPickUp", &ScrewManager::CanPickUp)
        .Method("OnEffects", &ScrewManager::OnEffects)
        .Method("SfxScrew", &ScrewManager::SfxScrew);
}

void ScrewManager::CanPickUp(bool _canPickup) {
    // Each entry is used without a test, so the list should hold no empty slots.
    for (auto& collider : colliders) collider->SetEnabled(_canPickup);
}

void ScrewManager::OnEffects(bool onActive) {
    for (auto& effect : effects) effect->SetEnabled(onActive);
}

void ScrewManager::SfxScrew() { AudioManager::ins->PLaySound(std::string(Constant::screwwrench)); }

}  // namespace game
