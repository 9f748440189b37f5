/*
 * Registers by name the scene objects that the chapter script reaches through its objectChapter
 * reference, such as the glass and the dead zone. Chapter1 dereferences them directly, so they
 * must be set before its steps run.
 */
#include "chapters/chapter1/ObjectChapter1.h"

#include "core/sensors/Sensors.h"
#include "platform/FieldTraits.h"
#include "world/breakables/Glass.h"
#include "world/hazards/FlameShrowerManager.h"
#include "world/lights/LightControl.h"

namespace game {

void ObjectChapter1::Describe(engine::TypeBuilder<ObjectChapter1>& t) {
    t.Field("glass", &ObjectChapter1::glass)
        .Field("DivingsuitUI", &ObjectChapter1::DivingsuitUI)
        .Field("sensor", &ObjectChapter1::sensor)
        .Field("lightElevator", &ObjectChapter1::lightElevator)
        .Field("deadZone", &ObjectChapter1::deadZone)
        .Field("flameShrowerManager", &ObjectChapter1::flameShrowerManager);
}

}  // namespace game
