#pragma once
// Registers the on-screen controls, look cameras and crosshair with the engine's registry.
namespace game {
void RegisterControlTypes();
}
