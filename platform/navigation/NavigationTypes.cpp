/*
 * Puts the mesh source, agent, gate and link components into the one global registry, each paired
 * with Behaviour, so a lookup by these names can succeed only after this has run.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/navigation/NavMeshLink.h"
#include "platform/navigation/NavMeshSource.h"

namespace engine {

void RegisterNavigationTypes() {
    auto& r = Registry::Global();
    r.RegisterComponent<NavMeshSource, Behaviour>("NavMeshSource");
    r.RegisterComponent<NavAgent, Behaviour>("NavAgent");
    r.RegisterComponent<NavMeshGate, Behaviour>("NavMeshGate");
    r.RegisterComponent<NavMeshLink, Behaviour>("NavMeshLink");
}

}  // namespace engine
