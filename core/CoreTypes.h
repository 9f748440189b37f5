#pragma once
// Registers the player, controls and chapter framework types with the engine's registry.
namespace game {
void RegisterCoreTypes();
}
