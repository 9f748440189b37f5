/*
 * Adds a small turn to the platform's current rotation on each physics step, with isActive as the
 * switch; switching it off leaves the platform at the angle it has reached.
 */
#include "world/mechanisms/PlatformRotation.h"

#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/math/Quaternion.h"

namespace game {

void PlatformRotation::Describe(engine::TypeBuilder<PlatformRotation>& t) {
    t.Field("rotationSpeed", &PlatformRotation::rotationSpeed)
        .Field("platform", &PlatformRotation::platform)
        .Field("rotationAxis", &PlatformRotation::rotationAxis)
        .Field("isActive", &PlatformRotation::isActive)
        .Method("SetActive", &PlatformRotation::SetActive);
}

void PlatformRotation::OnFixedUpdate() {
    if (!isActive) return;
    engine::Transform& p = *platform;
    const float angle = rotationSpeed * engine::Time::DeltaTime();
    // Multiplying on the right keeps the axis in the platform's own frame, and normalizing keeps
    // the axis length out of the speed.
    p.SetRotation(p.Rotation() * engine::Quaternion::AngleAxis(angle, rotationAxis.Normalized()));
}

}  // namespace game
