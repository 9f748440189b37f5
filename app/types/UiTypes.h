#pragma once
// Registers the in-game interface types with the engine's registry.
namespace game {
void RegisterUiTypes();
}
