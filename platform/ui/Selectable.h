#pragma once
// The base of widgets the player operates (buttons, sliders, toggles): the interactable switch,
// combined with the canvas groups above, and whether a pointer is holding it down now.
#include "platform/Component.h"
#include "platform/FieldTraits.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(TypeBuilder<Selectable>& t);

    bool interactable = true;

    // Enabled, active, interactable and not locked by a canvas group.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_ && IsInteractable(); }
    void SetInteractable(bool on) { interactable = on; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
