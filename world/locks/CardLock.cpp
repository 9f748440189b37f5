/*
 * Gives a lock's outcome a visible and audible form on the reader. The inherited selection decides
 * between Success and Defeat, and both show their result through SetIndicator.
 */
#include "world/locks/CardLock.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace game {

void CardLock::Describe(engine::TypeBuilder<CardLock>& t) {
    t.Field("materialDone", &CardLock::materialDone)
        .Field("materialOn", &CardLock::materialOn)
        .Field("materialOff", &CardLock::materialOff)
        .Field("materialError", &CardLock::materialError)
        .Field("meshRenderer", &CardLock::meshRenderer);
}

// The base version is not called, so the event is raised here.
void CardLock::Success() {
    success.Raise();
    AudioManager::ins->PLaySound(std::string(Constant::success));
    m_collider->SetEnabled(false);
    SetIndicator(materialDone);
}

void CardLock::Defeat() {
    AudioManager::ins->PLaySound(std::string(Constant::error));
    StartRoutine(Blink());
}

void CardLock::OnActive(bool isActive) {
    m_collider->SetEnabled(isActive);
    SetIndicator(isActive ? materialOn : materialOff);
}

// Shows error, on, error, on with 0.2 s between changes, so the light settles on the "on" material
// after 0.6 s.
engine::Routine CardLock::Blink() {
    SetIndicator(materialError);
    co_await engine::WaitForSeconds{0.2f};
    SetIndicator(materialOn);
    co_await engine::WaitForSeconds{0.2f};
    SetIndicator(materialError);
    co_await engine::WaitForSeconds{0.2f};
    SetIndicator(materialOn);
}

void CardLock::SetIndicator(const engine::MaterialPtr& material) {
    // The whole list is read and written back, so the other slots keep their current materials.
    materials_ = meshRenderer->GetMaterials();
    if (materials_.size() < 2) return;
    materials_[1] = material;
    meshRenderer->SetMaterials(materials_);
}

}  // namespace game
