#pragma once
// A desktop look driven by the "Mouse X" and "Mouse Y" axes, each physics step. The touch game
// does not use it; it is kept for trying scenes with a mouse.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class CameraController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CameraController>& t);

    void OnFixedUpdate() override;

    // Writing adds a non-zero value and keeps the sum within the pitch limit.
    float MouseVerticalValue() const { return _mouseVerticalValue; }
    void SetMouseVerticalValue(float value);

    engine::Ref<engine::Transform> cameraTransform;
    float maxVerticalAngle = 0.0f;
    engine::Ref<engine::Transform> body;
    float _mouseVerticalValue = 0.0f;
    float sensitivity = 0.0f;
};

}  // namespace game
