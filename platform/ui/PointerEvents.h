#pragma once
// What the event system tells widgets about a pointer (a finger, or the mouse when no finger is
// down), and the handler interfaces components implement to hear it.
#include "platform/Handle.h"
#include "platform/math/Vector2.h"

namespace engine {

class Object;

struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = 0;        // the finger id, or kMousePointerId
    Vector2 position;         // screen pixels now
    Vector2 delta;            // movement since the last event of this pointer
    Vector2 pressPosition;
    Ref<Object> pointerPress;    // the object that got the down: up and click go there
    Ref<Object> pointerDrag;     // the object that gets the drags
    Ref<Object> rawPointerPress; // the widget hit at the press, before walking up to a handler
    Ref<Object> pointerCurrent;  // the topmost widget under the pointer when this event was sent
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
