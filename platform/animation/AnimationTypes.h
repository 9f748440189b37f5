#pragma once
// Registers the animation components (Animator) with the type registry.
namespace engine {
void RegisterAnimationTypes();
}
