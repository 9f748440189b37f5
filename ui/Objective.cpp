/*
 * Writes a localised text on a panel and slides it in, then out again on Hide. The isDisplay flag
 * is set when a showing starts and cleared only when the slide out has ended, so code that waits
 * on it also waits for the panel to leave. Slides in and out have separate handles.
 */
#include "ui/Objective.h"

#include "platform/FieldTraits.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace game {

void Objective::Describe(engine::TypeBuilder<Objective>& t) {
    t.Field("localizedString", &Objective::localizedString)
        .Field("objectiveTxt", &Objective::objectiveTxt)
        .Field("txtTrans", &Objective::txtTrans)
        .Field("hidePos", &Objective::hidePos)
        .Field("displayPos", &Objective::displayPos)
        .Field("tableReference", &Objective::tableReference)
        .Field("key", &Objective::key)
        .Field("isDisplay", &Objective::isDisplay)
        .Field("durationDisplay", &Objective::durationDisplay)
        .Field("durationHide", &Objective::durationHide)
        .Method("OnDisplay", &Objective::OnDisplay)
        .Method("GetString", &Objective::GetString)
        .Method("Hide", &Objective::Hide);
}

void Objective::OnStart() {
    txtTrans->anchoredPosition = hidePos;
}

engine::Tween& Objective::SlideTo(engine::Vector2 end, float duration) {
    return engine::UiTweens::AnchoredPosition(*txtTrans, end, duration);
}

void Objective::OnDisplay(std::string newKey) {
    key = std::move(newKey);
    // Looks the text up by the member key, so the new key has to be stored first.
    GetString();
    isDisplay = true;
    // A repeated call starts afresh: the old slide must not go on moving the panel once it is put
    // back at the hidden position.
    slideIn_.Kill();
    txtTrans->anchoredPosition = hidePos;
    slideIn_ = SlideTo(displayPos, durationDisplay);
}

void Objective::GetString() {
    if (!tableReference.IsByName()) return;
    localizedString.SetReference(tableReference, key);
    objectiveTxt->SetText(localizedString.GetLocalizedString());
}

void Objective::Hide() {
    slideIn_.Kill();
    // The panel may be destroyed during the slide, so the callback holds a reference it can test.
    engine::Ref<Objective> self(this);
    tween = SlideTo(hidePos, durationHide).OnComplete([self] {
        if (!self) return;
        self->isDisplay = false;
        self->tween.Kill();
    });
}

}  // namespace game
