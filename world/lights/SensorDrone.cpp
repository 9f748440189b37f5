/*
 * Raises an event for a touching collider whose object carries a DroneSensor. Each such collider
 * raises it separately, as no count is kept of those inside.
 */
#include "world/lights/SensorDrone.h"

#include "core/player/DroneSensor.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

namespace game {

void SensorDrone::Describe(engine::TypeBuilder<SensorDrone>& t) {
    t.Field("enter", &SensorDrone::enter).Field("exit", &SensorDrone::exit);
}

void SensorDrone::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().GetComponent<DroneSensor>()) enter.Raise();
}

void SensorDrone::OnTriggerExit(engine::Collider& other) {
    if (other.GetObject().GetComponent<DroneSensor>()) exit.Raise();
}

}  // namespace game
