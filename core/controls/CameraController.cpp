/*
 * Reads the mouse axes at each physics step, tilting one transform and turning another. Vertical
 * movement is summed within a limit and gives the pitch, while horizontal movement is added to the
 * body's present yaw.
 */
#include "core/controls/CameraController.h"

#include "platform/FieldTraits.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace game {

using engine::Input;
using engine::Quaternion;

void CameraController::Describe(engine::TypeBuilder<CameraController>& t) {
    t.Field("cameraTransform", &CameraController::cameraTransform)
        .Field("maxVerticalAngle", &CameraController::maxVerticalAngle)
        .Field("body", &CameraController::body)
        .Field("_mouseVerticalValue", &CameraController::_mouseVerticalValue)
        .Field("sensitivity", &CameraController::sensitivity);
}

void CameraController::SetMouseVerticalValue(float value) {
    if (value == 0.0f) return;
    // The sum itself is clamped, so reversing takes effect at once: with a limit of 60, 55 plus 10
    // stops at 60, and a following -5 gives 55.
    _mouseVerticalValue = engine::Mathf::Clamp(_mouseVerticalValue + value, -maxVerticalAngle, maxVerticalAngle);
}

void CameraController::OnFixedUpdate() {
    const float vertical = Input::GetAxis("Mouse Y");
    if (vertical != 0.0f) SetMouseVerticalValue(vertical);
    cameraTransform->SetLocalRotation(Quaternion::Euler(-(_mouseVerticalValue * sensitivity), 0, 0));
    const float yaw = body->LocalEulerAngles().y + Input::GetAxis("Mouse X") * sensitivity;
    body->SetRotation(Quaternion::Euler(0, yaw, 0));
}

}  // namespace game
