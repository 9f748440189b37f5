#include "platform/tween/TweenTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/tween/TweenAnimation.h"

namespace engine {

void RegisterTweenTypes() { Registry::Global().RegisterComponent<TweenAnimation, Behaviour>("TweenAnimation"); }

}  // namespace engine
