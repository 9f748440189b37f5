/*
 * Converts between a value, its 0..1 position and a point on the track. Pointer input goes through
 * SetFromScreen and SetNormalizedValue into SetValue, where scripted changes also arrive. The
 * setters store a constrained value and then move the anchors of the fill and the handle.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value_)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

float Slider::Constrain(float value) const {
    float v = Mathf::Clamp(value, minValue, maxValue);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    // Both sides of the comparison are constrained: in a range of 0..1, setting 5 while the value
    // is 1 raises no event.
    const float before = Value();
    value_ = Constrain(value);
    // The anchors move before the event, so listeners find the fill and handle already in their
    // new place.
    UpdateVisuals();
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrain(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, Value()); }

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

bool Slider::Vertical() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const float at = Reversed() ? 1 - t : t;
    auto axis = [this](Vector2& v) -> float& { return Vertical() ? v.y : v.x; };
    // In a 0..1 range at 0.25, LeftToRight fills from 0 to 0.25, while RightToLeft has `at` = 0.75
    // and fills from 0.75 to 1. The anchors of the other axis stay untouched.
    if (RectTransform* fill = fillRect.Get()) {
        axis(fill->anchorMin) = Reversed() ? at : 0.0f;
        axis(fill->anchorMax) = Reversed() ? 1.0f : at;
    }
    if (RectTransform* handle = handleRect.Get()) {
        axis(handle->anchorMin) = at;
        axis(handle->anchorMax) = at;
    }
}

Rect Slider::TrackRect() const {
    // The parent is measured because the handle itself moves with the value and would shift the
    // scale during a drag.
    if (RectTransform* handle = handleRect.Get()) return handle->ParentScreenRect();
    if (RectTransform* fill = fillRect.Get()) return fill->ParentScreenRect();
    if (auto own = GetComponent<RectTransform>()) return own->ScreenRect();
    return {};
}

void Slider::SetFromScreen(Vector2 screen) {
    const Rect track = TrackRect();
    const float length = Vertical() ? track.height : track.width;
    // A track with no length would cause a division by zero below.
    if (length <= 0) return;
    float t = Vertical() ? (screen.y - track.y) / length : (screen.x - track.x) / length;
    t = Mathf::Clamp01(t);
    // Undoes the flip made in UpdateVisuals: for TopToBottom, a press at the top edge has t = 1
    // and gives minValue.
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromScreen(e.position);
}

}  // namespace engine
