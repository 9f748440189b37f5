/*
 * Turns settings laid out in content into one live tween and passes control calls on to it. The
 * tween is made on the first Play or Restart; after that the calls reach it through a handle that
 * reads as empty once the tween has gone, which is the cue to make a new one. Settings are read
 * only at that moment, so a field changed later counts only after Kill and another Play.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/tween/Tweens.h"

namespace engine {

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& t) {
    t.Field("animationType", &TweenAnimation::animationType)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("isRelative", &TweenAnimation::isRelative)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
        .Method("Play", &TweenAnimation::Play)
        .Method("Restart", &TweenAnimation::Restart)
        .Method("Pause", &TweenAnimation::Pause)
        .Method("Kill", &TweenAnimation::Kill);
}

void TweenAnimation::OnStart() {
    if (autoPlay) Play();
}

// Kills without completing, so the values stay where they are.
void TweenAnimation::OnDestroy() { Kill(); }

void TweenAnimation::Make() {
    Transform& t = GetTransform();
    Tween* made = nullptr;
    switch (animationType) {
        case TweenAnimationType::Move: made = &Tweens::Move(t, endValue, duration); break;
        case TweenAnimationType::LocalMove: made = &Tweens::LocalMove(t, endValue, duration); break;
        case TweenAnimationType::Rotate: made = &Tweens::Rotate(t, endValue, duration); break;
        case TweenAnimationType::LocalRotate: made = &Tweens::LocalRotate(t, endValue, duration); break;
        case TweenAnimationType::Scale: made = &Tweens::Scale(t, endValue, duration); break;
    }
    // Kept after finishing, so that Restart replays it from the same start.
    made->SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetRelative(isRelative)
        .SetIgnoreTimeScale(ignoreTimeScale)
        .SetAutoKill(false)
        .BindTo(*this);
    // The system owns the tween; keeping only a weak handle lets later calls notice that it has
    // ended.
    tween_ = *made;
}

// A finished tween still counts as active here because auto-kill is off, so Play reaches the old
// one instead of making a second.
void TweenAnimation::Play() {
    if (tween_)
        tween_.Play();
    else
        Make();
}

void TweenAnimation::Restart() {
    if (tween_)
        tween_.Restart();
    else
        Make();
}

// Called with a dot, not an arrow: before the first Play the handle is empty, and the arrow would
// throw.
void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::Kill() { tween_.Kill(); }

}  // namespace engine
