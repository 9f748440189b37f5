#pragma once
// Registers the advertising and other phone-service types with the engine's registry.
namespace game {
void RegisterServiceTypes();
}
