#include "audio/AudioTypes.h"

#include "audio/AudioManager.h"
#include "platform/TypeRegistry.h"

namespace game {

void RegisterAudioTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<AudioManager, engine::Behaviour>("AudioManager");
}

}  // namespace game
