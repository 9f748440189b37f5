#include "core/controls/CameraInputHandle.h"

#include "platform/FieldTraits.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace game {

using engine::Input;
using engine::Vector2;

void CameraInputHandle::Describe(engine::TypeBuilder<CameraInputHandle>& t) {
    t.Field("m_playerTouchVectorOutput", &CameraInputHandle::m_playerTouchVectorOutput)
        .Field("_isPlayerTouchingPanel", &CameraInputHandle::_isPlayerTouchingPanel)
        .Field("_speedRotate", &CameraInputHandle::_speedRotate)
        .Field("touchID", &CameraInputHandle::touchID)
        .Field("_smoothingFactor", &CameraInputHandle::_smoothingFactor)
        .Field("isTargetHeading", &CameraInputHandle::isTargetHeading);
}

void CameraInputHandle::OnUpdate() {
    const int count = Input::TouchCount();
    if (count == 0) return;
    // With two fingers down the right-hand one is taken as the look finger: the left one is
    // usually on the joystick.
    touchID = 0;
    if (count == 2) touchID = Input::GetTouch(0).position.x > Input::GetTouch(1).position.x ? 0 : 1;
    if (_isPlayerTouchingPanel && Input::GetTouch(touchID).phase != engine::TouchPhase::Moved) StopLook();
}

// A disabled panel gets no pointer up: without this the last drag would keep turning the view.
void CameraInputHandle::OnDisable() {
    _isPlayerTouchingPanel = false;
    StopLook();
}

void CameraInputHandle::OnPointerDown(engine::PointerEventData& e) {
    _isPlayerTouchingPanel = true;
    OnDrag(e);
}

void CameraInputHandle::OnDrag(engine::PointerEventData& e) {
    // A drag that outlived a disable still comes from a finger on the panel; marking it keeps the
    // resting-finger stop working for it.
    _isPlayerTouchingPanel = true;
    const float t = engine::Mathf::Clamp01(_smoothingFactor);
    smoothedDelta_ = t >= 1.0f ? e.delta : smoothedDelta_ + (e.delta - smoothedDelta_) * t;
    m_playerTouchVectorOutput = smoothedDelta_ * _speedRotate;
}

void CameraInputHandle::OnPointerUp(engine::PointerEventData&) {
    _isPlayerTouchingPanel = false;
    StopLook();
}

void CameraInputHandle::OutputVectorValue(Vector2 v) {
    smoothedDelta_ = v;
    m_playerTouchVectorOutput = v * _speedRotate;
}

void CameraInputHandle::TargetHeading(bool enabled, float) { isTargetHeading = enabled; }

void CameraInputHandle::StopLook() {
    m_playerTouchVectorOutput = Vector2{};
    smoothedDelta_ = Vector2{};
}

}  // namespace game
