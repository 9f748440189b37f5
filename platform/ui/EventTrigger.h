#pragma once
// Turns the pointer events that reach its object into scene events, for controls that act on
// press and release (a sprint button held down) rather than on click.
#include "platform/SceneEvent.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    static void Describe(TypeBuilder<EventTrigger>& t);

    SceneEvent pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag;

    // The event being raised now, or the last one: handlers that need the position read it here.
    const PointerEventData& Current() const { return current_; }

    void OnPointerDown(PointerEventData& e) override { Raise(pointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Raise(pointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Raise(pointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Raise(beginDrag, e); }
    void OnDrag(PointerEventData& e) override { Raise(drag, e); }
    void OnEndDrag(PointerEventData& e) override { Raise(endDrag, e); }

private:
    void Raise(const SceneEvent& event, const PointerEventData& e) {
        current_ = e;
        event.Raise();
    }

    PointerEventData current_;
};

}  // namespace engine
