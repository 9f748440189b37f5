#include "platform/navigation/NavMeshSource.h"

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {

void NavMeshSource::Describe(TypeBuilder<NavMeshSource>& t) { t.Field("walkable", &NavMeshSource::walkable); }

// The system must exist before the scene-loaded call so that it builds right after the load.
void NavMeshSource::OnEnable() { Engine::Current().GetSystem<NavigationSystem>().AddSource(*this); }
void NavMeshSource::OnDisable() { Engine::Current().GetSystem<NavigationSystem>().RemoveSource(*this); }

}  // namespace engine
