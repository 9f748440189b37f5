#pragma once
// Registers the interactive world's types with the engine's registry.
namespace game {
void RegisterWorldTypes();
}
