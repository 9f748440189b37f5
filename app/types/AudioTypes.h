#pragma once
// Registers the audio types with the engine's registry.
namespace game {
void RegisterAudioTypes();
}
