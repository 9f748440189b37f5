/*
 * Fills the label when the object is enabled and again on each reported change of the string.
 * OnEnable and OnDisable work as a pair around `listener_`, the handle needed to remove the
 * listener.
 */
#include "shell/LocalizedText.h"

#include "platform/Object.h"
#include "platform/ui/Text.h"

namespace game {

void LocalizedText::Describe(engine::TypeBuilder<LocalizedText>& t) { t.Field("text", &LocalizedText::text); }

void LocalizedText::OnEnable() {
    // Shown at once, so the label does not wait for a change.
    Show(text.GetLocalizedString());
    listener_ = text.AddStringChangedListener([this](const std::string& value) { Show(value); });
}

void LocalizedText::OnDisable() {
    text.RemoveStringChangedListener(listener_);
    listener_ = 0;
}

void LocalizedText::Show(const std::string& value) {
    if (auto label = GetObject().GetComponent<engine::Text>()) label->SetText(value);
}

}  // namespace game
