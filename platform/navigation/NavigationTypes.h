#pragma once
// Registers the navigation components (mesh sources, agents) by name.
namespace engine {
void RegisterNavigationTypes();
}
