#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider. The track is
// the handle's parent rectangle (else the fill's parent, else the slider's own); fill and handle
// follow the value through their anchors. Changing the value raises onValueChanged with it.
#include <utility>

#include "platform/ui/Rect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    static void Describe(TypeBuilder<Slider>& t);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    FloatEvent onValueChanged;

    // Always within the range (and whole when wholeNumbers), whatever content stored.
    float Value() const { return Constrain(value_); }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnCreate() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float Constrain(float value) const;
    void UpdateVisuals();
    void SetFromScreen(Vector2 screen);
    Rect TrackRect() const;
    bool Reversed() const;
    bool Vertical() const;

    float value_ = 0;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::SliderDirection> {
    static constexpr std::pair<const char*, engine::SliderDirection> values[] = {
        {"LeftToRight", engine::SliderDirection::LeftToRight},
        {"RightToLeft", engine::SliderDirection::RightToLeft},
        {"BottomToTop", engine::SliderDirection::BottomToTop},
        {"TopToBottom", engine::SliderDirection::TopToBottom}};
};
