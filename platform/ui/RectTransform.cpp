/*
 * Turns a widget's anchors, pivot, offset and size into a rectangle on the screen, climbing
 * through the ancestors that have a RectTransform until a root canvas or the screen bounds ends
 * the recursion.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::ScreenBounds() {
    if (!Engine::HasCurrent()) return {0, 0, 1920, 1080};
    const auto& s = Engine::Current().Settings();
    return {0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}

RectTransform* RectTransform::ParentRect() const {
    // The search starts at the parent, since finding this same component would make ScreenRect
    // call itself without end; ancestors lacking a RectTransform are passed over.
    for (Object* o = GetObject().Parent(); o; o = o->Parent())
        if (auto r = o->GetComponent<RectTransform>()) return r.Get();
    return nullptr;
}

Rect RectTransform::ParentScreenRect() const {
    RectTransform* parent = ParentRect();
    return parent ? parent->ScreenRect() : ScreenBounds();
}

Rect RectTransform::ScreenRect() const {
    if (Canvas::IsRootCanvas(GetObject())) return ScreenBounds();
    const Rect parent = ParentScreenRect();
    const Vector2 lo = parent.PointAt(anchorMin);
    const Vector2 hi = parent.PointAt(anchorMax);
    const Vector2 size = (hi - lo) + sizeDelta;
    // With a 200x100 parent at the origin, default anchors, pivot and size, and an offset of (10,
    // 0), lo and hi are both (100, 50), the pivot lands on (110, 50) and the rectangle starts at
    // (60, 0).
    const Vector2 pivotAt = lo + Vector2{(hi.x - lo.x) * pivot.x, (hi.y - lo.y) * pivot.y} + anchoredPosition;
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Vector2 RectTransform::ScreenPivot() const {
    const Rect r = ScreenRect();
    return r.PointAt(pivot);
}

}  // namespace engine
