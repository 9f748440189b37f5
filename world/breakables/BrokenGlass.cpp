/*
 * Answers a drone collision by pushing its rigidbody along the given direction, with a force of
 * 200 for a unit vector.
 */
#include "world/breakables/BrokenGlass.h"

#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void BrokenGlass::Describe(engine::TypeBuilder<BrokenGlass>& t) { t.Field("rb", &BrokenGlass::rb); }

void BrokenGlass::OnConllisonDrone(engine::Vector3 direction) {
    rb->AddForce(direction * 200.0f);
    engine::Log::Debug("colisiomn");
}

}  // namespace game
