#pragma once
// Feeds the look panel's vector to the active look camera each frame and switches the active
// camera between the player's and the drone's.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class CameraControl;
class CameraInputHandle;

class CameraControllerManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CameraControllerManager>& t);

    void OnUpdate() override;

    // The current camera must be set: the switch turns it off without a test.
    void ChangeCamera(engine::Ref<CameraControl> cameraControl);

    engine::Ref<CameraControl> cameraControl;
    engine::Ref<CameraInputHandle> m_cameraInputHandle;
    float _mouseVerticalValue = 0.0f;
    // Touch look on.
    bool cancontrol = false;
};

}  // namespace game
