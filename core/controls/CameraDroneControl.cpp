#include "core/controls/CameraDroneControl.h"

#include "platform/Object.h"
#include "platform/math/Quaternion.h"

namespace game {

void CameraDroneControl::CamControl(float x, float y) {
    SetMouseVerticalValue(y);
    const float yaw = TurnedParent().LocalEulerAngles().y + sensitivity * x;
    GetTransform().Root().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    ApplyPitch();
}

}  // namespace game
