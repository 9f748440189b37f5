#pragma once
// The sound-cue controller: resolves a play request against the sound database by name, category
// and tag, takes a reusable cue, gives it a pooled sound object made from the right template and
// starts it, returning a handle. It also pauses, resumes and stops all cues and mutes categories.
#include <memory>
#include <vector>

#include "audio/sonexa/CueManager.h"
#include "audio/sonexa/PlaySoundSettings.h"
#include "audio/sonexa/SoundCueProxy.h"
#include "audio/sonexa/SoundModel.h"
#include "platform/Component.h"
#include "platform/LoadContext.h"
#include "platform/TypeRegistry.h"

namespace engine {
class AudioSource;
}

namespace Sonexa {

class ObjectPool;

class SoundController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SoundController>& t);

    void OnCreate() override;

    // The started cue's handle (always a SoundCueProxy), or none when nothing can play.
    std::shared_ptr<ISoundCue> Play(const PlaySoundSettings& settings);
    std::shared_ptr<ISoundCue> PlaySoundCue(const PlaySoundSettings& settings);
    void PauseAll();
    void ResumeAll();
    void StopAll(bool shouldCallOnEndCallback);
    void SetMute(const std::string& categoryName, bool value);
    void defaultTemplate(std::shared_ptr<engine::TemplateAsset> value) { _defaultTemplate = std::move(value); }

    void Test();
    void TestLoop();
    void TestSequence();
    void TestSequenceLooped();
    void TestSequence2TimesPlay();

    // What a request resolves to (items, categories, volumes and template); no items when nothing
    // can play.
    SoundCueData Resolve(const PlaySoundSettings& settings) const;
    CueManager& cueManager() { return _cueManager; }

    std::shared_ptr<engine::TemplateAsset> _defaultTemplate;
    std::shared_ptr<Model::SoundControllerData> _database;
    engine::Ref<ObjectPool> _pool;
    int _initialCueManagerSize = 10;

private:
    void ResolveInto(const PlaySoundSettings& settings, SoundCueData& out) const;
    // A handle no one else holds any more, or a new one: handles are shared with callers.
    std::shared_ptr<SoundCueProxy> TakeProxy();
    std::shared_ptr<ISoundCue> Start(const std::shared_ptr<SoundCueProxy>& proxy, const PlaySoundSettings& settings);

    CueManager _cueManager;
    SoundCueData request_;  // reused so a warm request does not allocate
    std::vector<std::shared_ptr<SoundCueProxy>> proxies_;
};

}  // namespace Sonexa
