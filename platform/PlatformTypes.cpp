#include "platform/PlatformTypes.h"

#include "platform/Content.h"
#include "platform/TypeRegistry.h"

namespace engine {

void RegisterPlatformTypes() {
    auto& r = Registry::Global();
    r.RegisterAsset<TemplateAsset>("Template");
}

}  // namespace engine
