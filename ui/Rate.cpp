#include "ui/Rate.h"

#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/tween/Tweens.h"

namespace game {

void Rate::Describe(engine::TypeBuilder<Rate>& t) {
    t.Field("popUpTrans", &Rate::popUpTrans).Method("CloseRate", &Rate::CloseRate);
}

void Rate::CloseRate() {
    engine::Ref<Rate> self(this);
    tween = engine::Tweens::Scale(*popUpTrans, 0.0f, 0.25f).SetIgnoreTimeScale().OnComplete([self] {
        if (!self) return;
        self->tween.Kill();
        self->GetObject().SetActive(false);
    });
}

}  // namespace game
