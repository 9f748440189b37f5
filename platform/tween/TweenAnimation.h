#pragma once
// A tween of its own transform prepared in content and played by code (or on start with
// autoPlay). It reads the start value when it plays, and its tween dies with the component.
#include <utility>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

enum class TweenAnimationType { Move, LocalMove, Rotate, LocalRotate, Scale };

class TweenAnimation : public Behaviour {
public:
    static void Describe(TypeBuilder<TweenAnimation>& t);

    void OnStart() override;
    void OnDestroy() override;

    // Plays from where it is paused; makes the tween on the first call (or after Kill). A finished
    // animation stays finished until Restart.
    void Play();
    void Restart();
    void Pause();
    void Kill();

    const TweenHandle& CurrentTween() const { return tween_; }

    TweenAnimationType animationType = TweenAnimationType::Move;
    Vector3 endValue;  // position, Euler angles in degrees, or scale
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool autoPlay = false;
    bool ignoreTimeScale = false;

private:
    void Make();

    TweenHandle tween_;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::TweenAnimationType> {
    using E = engine::TweenAnimationType;
    static constexpr std::pair<const char*, E> values[] = {
        {"Move", E::Move}, {"LocalMove", E::LocalMove}, {"Rotate", E::Rotate},
        {"LocalRotate", E::LocalRotate}, {"Scale", E::Scale},
    };
};
