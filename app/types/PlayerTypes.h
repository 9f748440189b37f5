#pragma once
// Registers the player's types (player, walking body, hand items, drone) with the engine's registry.
namespace game {
void RegisterPlayerTypes();
}
