#pragma once
// The look panel: turns the pointer drags on it into this frame's look vector, and stops the
// turn as soon as the watched finger rests.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEvents.h"

namespace game {

class CameraInputHandle : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
public:
    static void Describe(engine::TypeBuilder<CameraInputHandle>& t);

    // Declared for scenes that look for it; nothing sets it.
    static inline engine::Ref<CameraInputHandle> ins;

    void OnUpdate() override;
    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void OutputVectorValue(engine::Vector2 v);
    engine::Vector2 PlayerJoystickOutputVector() const { return m_playerTouchVectorOutput; }
    void TargetHeading(bool enabled, float timeDelay);

    engine::Vector2 m_playerTouchVectorOutput;
    bool _isPlayerTouchingPanel = false;
    float _speedRotate = 2.0f;
    int touchID = 0;
    float _smoothingFactor = 2.0f;
    bool isTargetHeading = false;

private:
    void StopLook();

    // The blended pointer delta before the gain: blending the gained vector instead would feed
    // the gain back into itself and grow without bound for smoothing below 1.
    engine::Vector2 smoothedDelta_;
};

}  // namespace game
