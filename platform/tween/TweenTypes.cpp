/*
 * Enters both tween components in the global registry under their content names, each with
 * Behaviour as its base.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"

namespace engine {

void RegisterTweenTypes() {
    Registry::Global().RegisterComponent<TweenAnimation, Behaviour>("TweenAnimation");
    Registry::Global().RegisterComponent<TweenPath, Behaviour>("TweenPath");
}

}  // namespace engine
