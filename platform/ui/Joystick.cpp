/*
 * Turns one finger's drags into a direction: OnPointerDown claims the finger, OnDrag hands its
 * position to FollowFinger, and OnPointerUp lets go. Other fingers are ignored while one is held.
 */
#include "platform/ui/Joystick.h"

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Joystick::Describe(TypeBuilder<Joystick>& t) {
    t.Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle);
}

RectTransform* Joystick::Background() const {
    if (RectTransform* b = background.Get()) return b;
    return GetComponent<RectTransform>().Get();
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (!finger_) finger_ = e.pointerId;
}

void Joystick::OnDrag(PointerEventData& e) {
    if (Owns(e)) FollowFinger(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (Owns(e)) Release();
}

void Joystick::FollowFinger(Vector2 screen) {
    RectTransform* bg = Background();
    if (!bg) return;
    const Rect r = bg->ScreenRect();
    const Vector2 radius = r.Size() * 0.5f;
    const Vector2 reach = radius * handleRange;
    const Vector2 offset = screen - r.Center();
    // An axis with no reach gives 0 instead of a division by zero. With a reach of 100, a finger
    // 50 right of centre gives 0.5.
    Vector2 in{reach.x > 0 ? offset.x / reach.x : 0.0f, reach.y > 0 ? offset.y / reach.y : 0.0f};
    // The unused axis is cleared before the length is taken, so it counts neither towards the dead
    // zone nor the limit.
    if (axisOptions == AxisOptions::Horizontal) in.y = 0;
    if (axisOptions == AxisOptions::Vertical) in.x = 0;
    const float length = in.Magnitude();
    if (length < deadZone)
        in = {};
    else if (length > 1)
        in = in / length;
    input_ = in;
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {in.x * reach.x, in.y * reach.y};
}

void Joystick::Release() {
    finger_.reset();
    input_ = {};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {};
}

}  // namespace engine
