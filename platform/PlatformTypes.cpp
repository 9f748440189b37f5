/*
 * Registers TemplateAsset in the global registry under the name "Template", then calls the
 * registration function of each engine subsystem in turn, from physics to navigation. A
 * subsystem's types are registered by this call only if its function is listed here.
 */
#include "platform/PlatformTypes.h"

#include "platform/Content.h"
#include "platform/TypeRegistry.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/input/InputTypes.h"
#include "platform/localization/LocalizationTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"

namespace engine {

void RegisterPlatformTypes() {
    auto& r = Registry::Global();
    r.RegisterAsset<TemplateAsset>("Template");
    RegisterPhysicsTypes();
    RegisterInputTypes();
    RegisterUiTypes();
    RegisterTweenTypes();
    RegisterAudioTypes();
    RegisterLocalizationTypes();
    RegisterAnimationTypes();
    RegisterRenderTypes();
    RegisterNavigationTypes();
}

}  // namespace engine
