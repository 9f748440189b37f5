/*
 * Adds the advertising facade to the global registry as a Behaviour, under its name.
 */
#include "services/ServiceTypes.h"

#include "platform/TypeRegistry.h"
#include "services/ManagerAds.h"

namespace game {

void RegisterServiceTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<ManagerAds, engine::Behaviour>("ManagerAds");
}

}  // namespace game
