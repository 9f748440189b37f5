#pragma once
// The sound-cue controller: resolves a play request against the sound database by name,
// category and tag, and plays what it found.
//
// Until the cue manager and its pooled sound objects exist, a resolved request plays each found
// item's clip as a one-shot on the controller's own audio source; PauseAll and ResumeAll pause
// and resume that source.
#include <memory>
#include <vector>

#include "audio/sonexa/PlaySoundSettings.h"
#include "audio/sonexa/SoundModel.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/audio/AudioSource.h"

namespace Sonexa {

class SoundController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SoundController>& t);

    // True when something was found and started.
    bool Play(const PlaySoundSettings& settings);
    void PauseAll();
    void ResumeAll();

    std::shared_ptr<Model::SoundControllerData> _database;
    engine::Ref<engine::AudioSource> _source;

    struct Resolved {
        const Model::SoundItem* item;
        const Model::CategoryItem* category;
        float categoryVolume;
    };
    // The items a request names, in request order (exposed for tests).
    std::vector<Resolved> Resolve(const PlaySoundSettings& settings) const;
};

}  // namespace Sonexa
