#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace engine {

void RegisterRenderTypes() {
    auto& r = Registry::Global();
    r.RegisterComponent<Camera, Behaviour>("Camera");
    r.RegisterComponent<Light, Behaviour>("Light");
    r.RegisterComponent<Renderer, Behaviour>("Renderer");
    r.RegisterComponent<SceneLighting, Behaviour>("SceneLighting");
    r.RegisterAsset<Material>("Material");
}

}  // namespace engine
