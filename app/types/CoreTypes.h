#pragma once
// Registers the game's types with the engine's registry.
namespace game {
// The player, controls and chapter framework.
void RegisterCoreTypes();
// Every game library, base types first; the engine's own types must be registered already.
void RegisterGameTypes();
}  // namespace game
