#pragma once
// Easing curves for tweens: each maps progress 0..1 to eased progress, 0 at 0 and 1 at 1
// (Back and Elastic overshoot in between).
#include <utility>

namespace engine {

template <class E>
struct EnumNames;  // content names for enums (platform/FieldTraits.h)

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for `t`; t is clamped to 0..1, and the ends come out exactly 0 and 1.
float EaseValue(Ease ease, float t);

}  // namespace engine

template <>
struct engine::EnumNames<engine::Ease> {
    using E = engine::Ease;
    static constexpr std::pair<const char*, E> values[] = {
        {"Linear", E::Linear},
        {"InSine", E::InSine}, {"OutSine", E::OutSine}, {"InOutSine", E::InOutSine},
        {"InQuad", E::InQuad}, {"OutQuad", E::OutQuad}, {"InOutQuad", E::InOutQuad},
        {"InCubic", E::InCubic}, {"OutCubic", E::OutCubic}, {"InOutCubic", E::InOutCubic},
        {"InQuart", E::InQuart}, {"OutQuart", E::OutQuart}, {"InOutQuart", E::InOutQuart},
        {"InQuint", E::InQuint}, {"OutQuint", E::OutQuint}, {"InOutQuint", E::InOutQuint},
        {"InExpo", E::InExpo}, {"OutExpo", E::OutExpo}, {"InOutExpo", E::InOutExpo},
        {"InCirc", E::InCirc}, {"OutCirc", E::OutCirc}, {"InOutCirc", E::InOutCirc},
        {"InBack", E::InBack}, {"OutBack", E::OutBack}, {"InOutBack", E::InOutBack},
        {"InElastic", E::InElastic}, {"OutElastic", E::OutElastic}, {"InOutElastic", E::InOutElastic},
        {"InBounce", E::InBounce}, {"OutBounce", E::OutBounce}, {"InOutBounce", E::InOutBounce},
    };
};
