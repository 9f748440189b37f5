#pragma once
// Registers the audio components (AudioSource, AudioListener) with the type registry.
namespace engine {
void RegisterAudioTypes();
}
