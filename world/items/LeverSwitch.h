#pragma once
// A pull lever: every pull raises `success`; the handle swings out and back, and a new swing
// starts only at rest.
#include "core/Item.h"

namespace game {

class LeverSwitch : public Item {
public:
    static void Describe(engine::TypeBuilder<LeverSwitch>& t);
    void Select() override;
    void OnActive();
    void TurnBack();

    engine::Ref<engine::Transform> switchTrans;
    float duration = 0;
    float angle = 0;
    bool isActive = false;

private:
    engine::Routine SwingOut();
    engine::Routine SwingBack();
};

}  // namespace game
