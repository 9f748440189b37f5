#include "chapters/chapter1/ObjectChapter1.h"

#include "core/sensors/Sensors.h"
#include "platform/FieldTraits.h"

namespace game {

void ObjectChapter1::Describe(engine::TypeBuilder<ObjectChapter1>& t) {
    t.Field("DivingsuitUI", &ObjectChapter1::DivingsuitUI)
        .Field("sensor", &ObjectChapter1::sensor)
        .Field("deadZone", &ObjectChapter1::deadZone);
}

}  // namespace game
