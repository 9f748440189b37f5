/*
 * Registers the picture's fields and clamps the fill: SetFillAmount(1.3) stores 1 and
 * SetFillAmount(-0.2) stores 0, while direct writes to fillAmount are not clamped.
 */
#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Method("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

}  // namespace engine
