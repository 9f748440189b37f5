/*
 * Raises onClick for a delivered click only while the button is interactable.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick); }

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
