#include "platform/ui/UiTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// The lambdas hold Refs rather than references: the binding already kills the tween with its
// target, and a Ref turns any slip into a logged error instead of a write to freed memory.

Tween& UiTweens::AnchoredPosition(RectTransform& target, Vector2 end, float duration) {
    Ref<RectTransform> t(&target);
    return Tweens::To([t] { return t->anchoredPosition; }, [t](Vector2 v) { t->anchoredPosition = v; }, end, duration)
        .BindTo(target);
}

Tween& UiTweens::FillAmount(Image& target, float end, float duration) {
    Ref<Image> t(&target);
    return Tweens::To([t] { return t->fillAmount; }, [t](float v) { t->SetFillAmount(v); }, end, duration)
        .BindTo(target);
}

Tween& UiTweens::ChangeColor(Graphic& target, Color end, float duration) {
    Ref<Graphic> t(&target);
    return Tweens::To([t] { return t->color; }, [t](Color c) { t->color = c; }, end, duration).BindTo(target);
}

Tween& UiTweens::Fade(Graphic& target, float endAlpha, float duration) {
    Ref<Graphic> t(&target);
    return Tweens::To([t] { return t->color.a; }, [t](float a) { t->color.a = a; }, endAlpha, duration)
        .BindTo(target);
}

Tween& UiTweens::Fade(CanvasGroup& target, float endAlpha, float duration) {
    Ref<CanvasGroup> t(&target);
    return Tweens::To([t] { return t->alpha; }, [t](float a) { t->alpha = a; }, endAlpha, duration).BindTo(target);
}

}  // namespace engine
