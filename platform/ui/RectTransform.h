#pragma once
// The layout of a widget: a rectangle placed inside its parent widget's rectangle by anchors, a
// pivot, an offset and a size. It sits beside the object's Transform, whose pose the interface
// ignores; a root canvas covers the screen (the project's reference size).
#include "platform/Component.h"
#include "platform/FieldTraits.h"
#include "platform/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
public:
    static void Describe(TypeBuilder<RectTransform>& t);

    // Fractions of the parent rectangle: equal anchors pin a point, different ones stretch.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The point of this rectangle (0..1 across it) that sits at the anchors plus anchoredPosition.
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    // The size beyond the span of the anchors: the whole size when the anchors meet.
    Vector2 sizeDelta{100, 100};

    Rect ScreenRect() const;
    // The rectangle this one is laid out in: the nearest widget above, else the screen.
    Rect ParentScreenRect() const;
    Vector2 ScreenPivot() const;
    Vector2 ScreenCenter() const { return ScreenRect().Center(); }
    bool ContainsScreenPoint(Vector2 screen) const { return ScreenRect().Contains(screen); }
    // A screen point relative to this widget's pivot.
    Vector2 ScreenToLocal(Vector2 screen) const { return screen - ScreenPivot(); }
    // Moves anchoredPosition so that the pivot lands on `screen`.
    void SetScreenPivot(Vector2 screen) { anchoredPosition += screen - ScreenPivot(); }

    // The nearest RectTransform on an ancestor, or null.
    RectTransform* ParentRect() const;
    // The whole screen at the project's reference size.
    static Rect ScreenBounds();
};

}  // namespace engine
