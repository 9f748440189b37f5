/*
 * Restores burst pieces from two lists, pos and rot, that run parallel to rigidbodies. OnStart
 * fills them in list order and TurnBack reads them by index, so reordering the pieces afterwards
 * would give them each other's poses.
 */
#include "world/breakables/Broken.h"

#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void Broken::Describe(engine::TypeBuilder<Broken>& t) {
    t.Field("rigidbodies", &Broken::rigidbodies)
        .Field("direction", &Broken::direction)
        .Field("gate", &Broken::gate)
        .Method("BreakIt", &Broken::BreakIt)
        .Method("TurnBack", &Broken::TurnBack);
}

void Broken::OnStart() {
    for (auto& piece : rigidbodies) {
        pos.push_back(piece->GetTransform().LocalPosition());
        rot.push_back(piece->GetTransform().LocalRotation());
    }
}

void Broken::BreakIt() {
    if (gate) gate->Open();
    for (auto& piece : rigidbodies) {
        // Must come before the force, since a kinematic body does not react to forces.
        piece->isKinematic = false;
        piece->AddForce(direction);
    }
}

void Broken::TurnBack() {
    if (gate) gate->Close();
    for (size_t i = 0; i < rigidbodies.size(); ++i) {
        engine::Rigidbody& piece = *rigidbodies[i];
        piece.isKinematic = true;
        // With 3 recorded poses and 4 pieces, pieces 0 to 2 are back in place when index 3 ends
        // the call; the gate is already shut by then.
        piece.GetTransform().SetLocalPosition(engine::At(pos, static_cast<std::ptrdiff_t>(i)));
        piece.GetTransform().SetLocalRotation(engine::At(rot, static_cast<std::ptrdiff_t>(i)));
    }
}

}  // namespace game
