#pragma once
// Routes pointers to widgets, in the input phase right after input is applied. Each finger (or the
// mouse's left button, while no finger is down) that goes down hits the topmost widget under it;
// the down goes to the first object from there up that handles it, and that pointer's drags, up
// and click stay with the objects chosen at the press, wherever the pointer goes. A click is sent
// only when the pointer comes up over the pressed object. Every handler runs inside Guard.
#include <map>
#include <vector>

#include "platform/Handle.h"
#include "platform/System.h"
#include "platform/input/Touch.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Object;

class EventSystem : public System {
public:
    static EventSystem& Current();
    EventSystem();

    void BeginFrame(float realDt) override;

    // Canvases join when they are enabled and are dropped once disabled or destroyed.
    void AddCanvas(Canvas& canvas);

    // The topmost widget whose graphic catches pointers at `screen`, or an empty Ref. Root canvases
    // stack by sortingOrder (then the later-made on top); inside a canvas, later siblings and
    // children are on top of earlier ones and of their parent.
    Ref<Object> Raycast(Vector2 screen) const;
    // Every widget hit at `screen`, topmost first.
    std::vector<Ref<Object>> RaycastAll(Vector2 screen) const;
    // Whether a finger (by id) or the mouse (kMousePointerId) is over a widget now.
    bool IsPointerOverUI(int pointerId = PointerEventData::kMousePointerId) const;

    // The state of a pointer that is down, or null.
    const PointerEventData* Pointer(int pointerId) const;

    // How far (pixels) a pointer must move from where it went down before drags start. 0 by
    // default: every frame the pointer moves is a drag.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
    void RouteTouches();
    void RouteMouse();
    void Press(int pointerId, Vector2 position);
    void Move(PointerEventData& e, Vector2 position, Vector2 delta);
    void Release(int pointerId, Vector2 position, bool canceled);
    // Visits root canvases topmost first; `visit` returns true to stop.
    template <class F>
    void ForEachCanvasTopmostFirst(F&& visit) const;
    bool Collect(Object& object, Vector2 screen, std::vector<Ref<Object>>& out, bool firstOnly) const;

    std::vector<Ref<Canvas>> canvases_;
    std::map<int, PointerEventData> pointers_;
    // Buffers reused every frame. Nothing a handler can call re-enters the code that uses them.
    std::vector<Touch> touches_;
    std::vector<int> lost_;
    mutable std::vector<Canvas*> roots_;
    mutable std::vector<Ref<Object>> hits_;
    float dragThreshold_ = 0;
};

}  // namespace engine
