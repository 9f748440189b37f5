#pragma once
// Registers the tween folder's component types (TweenAnimation) with the type registry.
namespace engine {
void RegisterTweenTypes();
}
