/*
 * Registers the rendering components with the global registry, each under a fixed name and with
 * Behaviour as its base, and the material as a data asset.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

namespace engine {

void RegisterRenderTypes() {
    auto& r = Registry::Global();
    r.RegisterComponent<Camera, Behaviour>("Camera");
    r.RegisterComponent<Light, Behaviour>("Light");
    r.RegisterComponent<Renderer, Behaviour>("Renderer");
    r.RegisterComponent<SceneLighting, Behaviour>("SceneLighting");
    r.RegisterComponent<ParticleSystem, Behaviour>("ParticleSystem");
    r.RegisterComponent<TextMesh, Behaviour>("TextMesh");
    r.RegisterComponent<Outline, Behaviour>("Outline");
    // Content picks this type by the string, as in "type": "Material", so the two must stay the
    // same.
    r.RegisterAsset<Material>("Material");
}

}  // namespace engine
