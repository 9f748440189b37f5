#include "platform/navigation/NavMeshLink.h"

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {

void NavMeshLink::Describe(TypeBuilder<NavMeshLink>& t) {
    t.Field("end", &NavMeshLink::end)
        .Field("bidirectional", &NavMeshLink::bidirectional)
        .Field("radius", &NavMeshLink::radius);
}

// Like the sources, counted from the build after the scene load.
void NavMeshLink::OnEnable() {
    Engine::Current().GetSystem<NavigationSystem>().AddLink(*this);
}
void NavMeshLink::OnDisable() {
    Engine::Current().GetSystem<NavigationSystem>().RemoveLink(*this);
}

}  // namespace engine
