#pragma once
// Registers the interface widgets with the type registry.
namespace engine {
void RegisterUiTypes();
}
