#include "platform/navigation/NavMeshGate.h"

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {

void NavMeshGate::Describe(TypeBuilder<NavMeshGate>& t) {
    t.Field("size", &NavMeshGate::size)
        .Field("center", &NavMeshGate::center)
        .Field("isOpen", &NavMeshGate::isOpen)
        .Method("Open", &NavMeshGate::Open)
        .Method("Close", &NavMeshGate::Close)
        .Method("SetOpen", &NavMeshGate::SetOpen);
}

void NavMeshGate::SetOpen(bool open) {
    isOpen = open;
    if (IsActiveAndEnabled()) Engine::Current().GetSystem<NavigationSystem>().ApplyGate(*this);
}

// Like the sources, a gate must be known before the scene-loaded build to get its polygons.
void NavMeshGate::OnEnable() {
    Engine::Current().GetSystem<NavigationSystem>().AddGate(*this);
}
void NavMeshGate::OnDisable() {
    Engine::Current().GetSystem<NavigationSystem>().RemoveGate(*this);
}

}  // namespace engine
