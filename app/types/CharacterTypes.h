#pragma once
// Registers the characters' types (the waypoint walker and the hostile chasers) with the registry.
namespace game {
void RegisterCharacterTypes();
}
