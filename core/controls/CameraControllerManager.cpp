/*
 * Passes the look vector to whichever camera is current, so a switch only has to replace that one
 * reference and move the enabled view and listener along with it.
 */
#include "core/controls/CameraControllerManager.h"

#include "core/controls/CameraControl.h"
#include "core/controls/CameraInputHandle.h"
#include "platform/FieldTraits.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

namespace game {

void CameraControllerManager::Describe(engine::TypeBuilder<CameraControllerManager>& t) {
    t.Field("cameraControl", &CameraControllerManager::cameraControl)
        .Field("m_cameraInputHandle", &CameraControllerManager::m_cameraInputHandle)
        .Field("_mouseVerticalValue", &CameraControllerManager::_mouseVerticalValue)
        .Field("cancontrol", &CameraControllerManager::cancontrol);
}

void CameraControllerManager::OnUpdate() {
    // While touch look is off, the camera gets no step and keeps its angles.
    if (!cancontrol) return;
    const engine::Vector2 look = m_cameraInputHandle->PlayerJoystickOutputVector();
    cameraControl->CamControl(look.x, look.y);
}

void CameraControllerManager::ChangeCamera(engine::Ref<CameraControl> next) {
    // The old camera is switched off first, while cameraControl still points to it; this also
    // avoids two enabled listeners at once.
    cameraControl->m_camera->SetEnabled(false);
    cameraControl->audioListener->SetEnabled(false);
    cameraControl = next;
    cameraControl->m_camera->SetEnabled(true);
    cameraControl->audioListener->SetEnabled(true);
}

}  // namespace game
