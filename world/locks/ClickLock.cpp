/*
 * Drives a switch that SetActive arms and disarms and a drone's touch opens. The isOpen flag joins
 * the two: once it is set, SetActive returns at once, so the done material and the disabled
 * collider stay as they are.
 */
#include "world/locks/ClickLock.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace game {

void ClickLock::Describe(engine::TypeBuilder<ClickLock>& t) {
    t.Field("success", &ClickLock::success)
        .Field("m_collider", &ClickLock::m_collider)
        .Field("meshRenderer", &ClickLock::meshRenderer)
        .Field("materialOff", &ClickLock::materialOff)
        .Field("materialOn", &ClickLock::materialOn)
        .Field("materialDone", &ClickLock::materialDone)
        .Field("isOpen", &ClickLock::isOpen)
        .Method("SetActive", &ClickLock::SetActive);
}

void ClickLock::OnConllisonDrone(engine::Vector3 /*direction*/) {
    success.Raise();
    isOpen = true;
    // Later touches are held off by the disabled collider, not by the flag.
    m_collider->SetEnabled(false);
    AudioManager::ins->PLaySound(std::string(Constant::unlock));
    SetIndicator(materialDone);
}

void ClickLock::SetActive(bool _isActive) {
    if (isOpen) return;
    if (_isActive) {
        m_collider->SetEnabled(true);
        SetIndicator(materialOn);
    } else {
        SetIndicator(materialOff);
        m_collider->SetEnabled(false);
    }
}

void ClickLock::SetIndicator(const engine::MaterialPtr& material) {
    // Starts from the renderer's current list, so that writing it back changes slot 1 and nothing
    // else.
    materials_ = meshRenderer->GetMaterials();
    if (materials_.size() < 2) return;
    materials_[1] = material;
    meshRenderer->SetMaterials(materials_);
}

}  // namespace game
