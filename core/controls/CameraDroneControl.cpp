#include "core/controls/CameraDroneControl.h"

#include "platform/Object.h"
#include "platform/math/Quaternion.h"

namespace game {

void CameraDroneControl::CamControl(float x, float y) {
    SetMouseVerticalValue(y);
    // The drone the eye sits on turns, not whatever the drone is parked under.
    engine::Transform& drone = TurnedParent();
    const float yaw = drone.LocalEulerAngles().y + sensitivity * x;
    drone.SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
    ApplyPitch();
}

}  // namespace game
