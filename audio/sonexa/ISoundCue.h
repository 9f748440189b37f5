#pragma once
// A started sound as callers see it: the cue itself, or the handle that reaches it until it ends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/LoadContext.h"
#include "platform/Handle.h"

namespace Sonexa {

namespace Model {
struct SoundItem;
struct CategoryItem;
}  // namespace Model

class SoundCue;
class SoundObject;

// What a cue plays. Items and categories point into the sound database, so mute flags are read
// live as the cue moves from item to item.
struct SoundCueData {
    std::vector<const Model::SoundItem*> sounds;
    std::vector<const Model::CategoryItem*> categoriesForSounds;
    std::vector<float> categoryVolumes;
    std::shared_ptr<engine::TemplateAsset> audioTemplate;
    float fadeInTime = 0;
    float fadeOutTime = 0;
    bool isFadeIn = false;
    bool isFadeOut = false;
    bool isLooped = false;
};

using PlayEndedCallback = std::function<void(const std::string&)>;
using CueEndedCallback = std::function<void(SoundCue&)>;

class ISoundCue {
public:
    virtual ~ISoundCue() = default;

    virtual PlayEndedCallback OnPlayEnded() const = 0;
    virtual void OnPlayEnded(PlayEndedCallback callback) = 0;
    virtual CueEndedCallback OnPlayCueEnded() const = 0;
    virtual void OnPlayCueEnded(CueEndedCallback callback) = 0;
    virtual engine::Ref<SoundObject> AudioObject() const = 0;
    virtual void AudioObject(engine::Ref<SoundObject> object) = 0;
    virtual const SoundCueData& Data() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual int ID() const = 0;
    virtual void Play(const SoundCueData& data) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop(bool shouldCallOnFinishedCue) = 0;
};

}  // namespace Sonexa
