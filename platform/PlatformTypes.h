#pragma once
// Registers the engine's own types (templates, engine components) with the type registry.
namespace engine {
void RegisterPlatformTypes();
}
