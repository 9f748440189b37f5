/*
 * Enters the layer masks as an asset and three managers as behaviour components in the global
 * registry. The strings are the names they are registered under, so they must match those used to
 * look them up.
 */
#include "core/CoreTypes.h"

#include "core/GameManager.h"
#include "core/LayerData.h"
#include "core/ObjectManager.h"
#include "core/PointManager.h"
#include "platform/TypeRegistry.h"

namespace game {

void RegisterCoreTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterAsset<LayerData>("LayerData");
    r.RegisterComponent<GameManager, engine::Behaviour>("GameManager");
    r.RegisterComponent<PointManager, engine::Behaviour>("PointManager");
    r.RegisterComponent<ObjectManager, engine::Behaviour>("ObjectManager");
}

}  // namespace game
