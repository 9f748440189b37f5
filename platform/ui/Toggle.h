#pragma once
// An on/off switch flipped by a click. Its graphic (a check mark) is shown only while on.
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace engine {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& t);

    Ref<Graphic> graphic;
    BoolEvent onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnCreate() override { ShowState(); }
    void OnPointerClick(PointerEventData& e) override;

private:
    void ShowState();

    bool isOn_ = true;
};

}  // namespace engine
