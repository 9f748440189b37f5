#pragma once
// A push button: onClick runs when a pointer that went down on it comes up over it, while the
// button is interactable. For press-and-hold controls add an EventTrigger.
#include "platform/SceneEvent.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Button>& t);

    SceneEvent onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
