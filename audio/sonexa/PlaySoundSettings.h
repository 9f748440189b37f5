#pragma once
// One play request for the sound-cue controller.
#include <memory>
#include <string>
#include <vector>

#include "audio/sonexa/ISoundCue.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

namespace Sonexa {

struct PlaySoundSettings {
    // The defaults of a plain request: one name, no category, tag, fades, loop or parent.
    void Init() { *this = PlaySoundSettings{}; }

    std::string name;
    std::vector<std::string> names;
    engine::Ref<engine::Transform> parent;
    float fadeInTime = 0;
    float fadeOutTime = 0;
    std::string categoryName;
    bool isLooped = false;
    // A handle that Play returned, to play again on a new cue.
    std::shared_ptr<ISoundCue> soundCueProxy;
    std::string tagName;
};

}  // namespace Sonexa
