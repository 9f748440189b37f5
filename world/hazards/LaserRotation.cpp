/*
 * Switches the platform's turning through its isActive flag and the beam through Laser::SetActive.
 * ResetPos clears only the platform's flag, and StartAgain raises it again after timeStartDelay, 2
 * seconds by default.
 */
#include "world/hazards/LaserRotation.h"

#include "platform/FieldTraits.h"
#include "platform/Transform.h"
#include "platform/math/Quaternion.h"
#include "world/hazards/Laser.h"
#include "world/mechanisms/PlatformRotation.h"

namespace game {

void LaserRotation::Describe(engine::TypeBuilder<LaserRotation>& t) {
    t.Field("platformRotation", &LaserRotation::platformRotation)
        .Field("laser", &LaserRotation::laser)
        .Field("timeStartDelay", &LaserRotation::timeStartDelay)
        .Method("SetActive", &LaserRotation::SetActive)
        .Method("ResetPos", &LaserRotation::ResetPos);
}

void LaserRotation::SetActive(bool _isActive) {
    platformRotation->isActive = _isActive;
    laser->SetActive(_isActive);
}

void LaserRotation::ResetPos() {
    // Turning stops before the rotation is set, so that the platform stands at the identity
    // rotation during the wait.
    platformRotation->isActive = false;
    platformRotation->platform->SetRotation(engine::Quaternion::Identity());
    StartRoutine(StartAgain());
}

engine::Routine LaserRotation::StartAgain() {
    co_await engine::WaitForSeconds(timeStartDelay);
    platformRotation->isActive = true;
}

}  // namespace game
