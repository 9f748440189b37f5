/*
 * Registers both components with Behaviour as their base, each under its own class name.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() {
    auto& r = Registry::Global();
    r.RegisterComponent<AudioSource, Behaviour>("AudioSource");
    r.RegisterComponent<AudioListener, Behaviour>("AudioListener");
}

}  // namespace engine
