/*
 * Completes a stand in two steps: the stone, the event and the disabled collider come at once, and
 * the new material follows from a routine.
 */
#include "world/locks/ElementalMonument.h"

#include "platform/FieldTraits.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace game {

void ElementalMonument::Describe(engine::TypeBuilder<ElementalMonument>& t) {
    t.Field("stone", &ElementalMonument::stone)
        .Field("meshRenderer", &ElementalMonument::meshRenderer)
        .Field("materialSuccess", &ElementalMonument::materialSuccess);
}

// Replaces the base version without calling it, so it raises the event itself.
void ElementalMonument::Success() {
    stone->SetActive(true);
    success.Raise();
    StartRoutine(ChangeMaterial());
    m_collider->SetEnabled(false);
}

engine::Routine ElementalMonument::ChangeMaterial() {
    // The stone settles before the stand lights up.
    co_await engine::WaitForSeconds{1.25f};
    meshRenderer->SetMaterial(materialSuccess);
}

}  // namespace game
