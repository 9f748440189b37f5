/*
 * Sends clicks and scripted changes through one setter.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace engine {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    // Setting the present state raises nothing, so a listener that writes back the value it
    // received does not start a loop.
    if (on == isOn_) return;
    // State and graphic change first, so listeners see the new ones.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
