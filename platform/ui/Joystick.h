#pragma once
// The on-screen stick. A finger pressed on it and dragged gives a direction with components in
// -1..1: the finger's offset from the background's centre over (background radius × handleRange),
// at most 1 long, and zero below deadZone. The handle follows the finger within that range.
// Lifting the finger (or disabling the stick) returns both to rest. One finger drives it at a
// time. Variants override the pointer handlers (a fixed stick treats the press as a drag at once).
#include <optional>
#include <utility>

#include "platform/Component.h"
#include "platform/FieldTraits.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class RectTransform;

enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    static void Describe(TypeBuilder<Joystick>& t);

    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    Ref<RectTransform> background;  // the stick's own RectTransform when unset
    Ref<RectTransform> handle;      // a child of the background, anchored at its centre

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }
    bool IsHeld() const { return finger_.has_value(); }

    // The base takes hold of the finger on down and moves only on drag.
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override { Release(); }

protected:
    // Sets the direction and the handle from a finger at `screen`.
    void FollowFinger(Vector2 screen);
    void Release();
    bool Owns(const PointerEventData& e) const { return finger_ && *finger_ == e.pointerId; }
    RectTransform* Background() const;

private:
    Vector2 input_;
    std::optional<int> finger_;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::AxisOptions> {
    static constexpr std::pair<const char*, engine::AxisOptions> values[] = {
        {"Both", engine::AxisOptions::Both},
        {"Horizontal", engine::AxisOptions::Horizontal},
        {"Vertical", engine::AxisOptions::Vertical}};
};
