/*
 * Registers the animation components directly under Behaviour, which the registry's constructor
 * has already added; a repeated call changes nothing, as a known type returns its existing entry.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/MultiAimConstraint.h"
#include "platform/animation/TimelinePlayer.h"

namespace engine {

void RegisterAnimationTypes() {
    Registry::Global().RegisterComponent<Animator, Behaviour>("Animator");
    Registry::Global().RegisterComponent<TimelinePlayer, Behaviour>("TimelinePlayer");
    Registry::Global().RegisterComponent<MultiAimConstraint, Behaviour>("MultiAimConstraint");
}

}  // namespace engine
