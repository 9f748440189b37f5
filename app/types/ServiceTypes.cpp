/*
 * Enters four service components in the engine's global registry, each as an engine::Behaviour
 * under its class name, so that base type has to be registered before the call.
 */
#include "app/types/ServiceTypes.h"

#include "platform/TypeRegistry.h"
#include "services/AnalyticsLog.h"
#include "services/AttributionManager.h"
#include "services/ConfigRemote.h"
#include "services/ManagerAds.h"

namespace game {

void RegisterServiceTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<ManagerAds, engine::Behaviour>("ManagerAds");
    r.RegisterComponent<AttributionManager, engine::Behaviour>("AttributionManager");
    r.RegisterComponent<ConfigRemote, engine::Behaviour>("ConfigRemote");
    r.RegisterComponent<AnalyticsLog, engine::Behaviour>("AnalyticsLog");
}

}  // namespace game
