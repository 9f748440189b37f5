#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"

namespace engine {

void RegisterAnimationTypes() {
    Registry::Global().RegisterComponent<Animator, Behaviour>("Animator");
}

}  // namespace engine
