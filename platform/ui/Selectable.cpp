/*
 * Accepts a press only while the widget can be operated.
 */
#include "platform/ui/Selectable.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable).Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

// Release clears the flag without asking IsInteractable, so a widget locked in mid-press does not
// look pressed again once unlocked.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

}  // namespace engine
