#pragma once
// The render state of one engine: its cameras (for the main camera) and the ambient light, which
// goes back to the defaults when a scene is unloaded.
#include <vector>

#include "platform/Handle.h"
#include "platform/System.h"
#include "platform/render/RenderSettings.h"

namespace engine {

class Camera;

class RenderSystem : public System {
public:
    static RenderSystem& Current();

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // Enabled cameras in creation order.
    const std::vector<Ref<Camera>>& Cameras();

    void OnSceneUnloaded() override;

    AmbientLightMode ambientMode = AmbientLightMode::Skybox;
    Color ambientLight = RenderSettings::kDefaultAmbient;

private:
    std::vector<Ref<Camera>> cameras_;
};

}  // namespace engine
