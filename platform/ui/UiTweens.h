#pragma once
// Tween shortcuts for widgets, on top of Tweens::To. Each tween is bound to the component it
// changes, so it dies silently with it; options (ease, delay, loops...) chain on the result.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
public:
    static Tween& AnchoredPosition(RectTransform& target, Vector2 end, float duration);
    // Stays within 0..1 even under eases that overshoot.
    static Tween& FillAmount(Image& target, float end, float duration);
    static Tween& ChangeColor(Graphic& target, Color end, float duration);
    // The alpha alone.
    static Tween& Fade(Graphic& target, float endAlpha, float duration);
    static Tween& Fade(CanvasGroup& target, float endAlpha, float duration);
};

}  // namespace engine
