/*
 * Play hooks the cue into its sound object and starts the first playable item; from then on the
 * object's finish callback drives the cue from item to item. Whichever way a started cue ends, it
 * goes through Stop, which lets go of the object and the handle before it reports. An object has
 * to be set before Play, and the cue's position in the list goes back to 0 in Stop or Abandon, not
 * in Play.
 */
#include "audio/sonexa/SoundCue.h"

#include "audio/sonexa/ObjectPool.h"
#include "audio/sonexa/SoundCueProxy.h"
#include "audio/sonexa/SoundModel.h"
#include "audio/sonexa/SoundObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/math/Random.h"

namespace Sonexa {

// The object's callbacks hold a raw pointer to this cue, so they must not outlive it.
SoundCue::~SoundCue() {
    if (SoundObject* obj = audioObject_.Get()) ReleaseObject(*obj);
}

void SoundCue::ReleaseObject(SoundObject& obj) {
    obj.OnFinishedPlaying = nullptr;
    obj.OnDestroyed = nullptr;
}

void SoundCue::Play(const SoundCueData& data) { Play(data, nullptr); }

void SoundCue::Play(const SoundCueData& data, std::shared_ptr<SoundCueProxy> proxy) {
    _data = data;
    if (SoundObject* obj = audioObject_.Get()) {
        // With the flag off, the object's Reset does not despawn it, so a looping cue keeps it
        // between items.
        obj->isDespawnOnFinishedPlaying(!data.isLooped);
        obj->OnFinishedPlaying = [this](SoundObject& o) { OnFinishedPlaying_handler(o); };
        obj->OnDestroyed = [this](SoundObject& o) { OnDestroyed_handler(o); };
        if (TryPlayNext()) {
            isPlaying_ = true;
            ++runs_;
        }
    } else {
        engine::Log::Error("NO SOUND OBJECT to play on!!!");
    }
    if (proxy) _currentProxy = std::move(proxy);
}

void SoundCue::Abandon() {
    // A cue that is playing has to end through Stop, which also sends the callbacks.
    if (isPlaying_) return;
    if (SoundObject* obj = audioObject_.Get()) {
        ReleaseObject(*obj);
        if (TemplateBasedPool* pool = obj->pool()) pool->Despawn(obj->GetObject());
    }
    audioObject_.Reset();
    _currentProxy.reset();
    // The failed search left the position at the end of the list; without this the next Play would
    // find nothing either.
    _currentItem = 0;
}

bool SoundCue::TryPlayNext() {
    const size_t count = _data.sounds.size();
    // An item without clips has nothing to play: skipped like an item of a muted category.
    while (_currentItem < count &&
           (_data.categoriesForSounds[_currentItem]->isMute || _data.sounds[_currentItem]->clips.empty()))
        ++_currentItem;
    if (_currentItem >= count) return false;
    PlayCurrentItem();
    // From here on the position is one past the item being played. Skipping is done before an item
    // starts, so position - 1 is the playing item even when muted ones were passed over.
    ++_currentItem;
    return true;
}

// The list must not be empty; TryPlayNext has already skipped items without clips.
const engine::AudioClipPtr& SoundCue::GetRandomClip(const std::vector<engine::AudioClipPtr>& clips) {
    return clips[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(clips.size())))];
}

void SoundCue::PlayCurrentItem() {
    const Model::SoundItem& item = *_data.sounds[_currentItem];
    float volume = item.isRandomVolume ? item.volumeRange.GetRandomRange() : item.volume;
    // An item at 0.8 in a category at 0.5 plays at 0.4.
    volume *= _data.categoryVolumes[_currentItem];
    const float pitch = item.isRandomPitch ? item.pitchRange.GetRandomRange() : 1.0f;
    const bool last = _currentItem + 1 == _data.sounds.size();
    SoundObject& obj = *audioObject_;
    obj.Setup(item.name, GetRandomClip(item.clips), volume, last ? _data.fadeInTime : 0, last ? _data.fadeOutTime : 0,
              item.mixer, pitch);
    obj.Play();
}

void SoundCue::OnFinishedPlaying_handler(SoundObject&) {
    const uint64_t run = runs_;
    if (onPlayEnded_ && _currentItem > 0) {
        // The call goes through a copy because the callback may replace onPlayEnded_ while it
        // runs.
        PlayEndedCallback callback = onPlayEnded_;
        callback(_data.sounds[_currentItem - 1]->name);
        if (!isPlaying_ || runs_ != run) return;  // the callback stopped or restarted the cue
    }
    if (_currentItem >= _data.sounds.size()) {
        if (!_data.isLooped) {
            Stop(true);
            return;
        }
        _currentItem = 0;
    }
    if (!TryPlayNext()) Stop(true);
}

void SoundCue::OnDestroyed_handler(SoundObject& obj) {
    ReleaseObject(obj);
    // Emptied first, so that Stop does not touch an object that is being destroyed.
    audioObject_.Reset();
    Stop(true);
}

void SoundCue::Stop(bool shouldCallOnFinishedCue) {
    if (!isPlaying_) return;
    if (SoundObject* obj = audioObject_.Get()) {
        // Cleared before the object is stopped, or its end report would come back into this cue as
        // a finished item.
        ReleaseObject(*obj);
        if (obj->IsRunning()) obj->Stop();
    }
    audioObject_.Reset();
    // Set before any callback runs, so a Stop called from inside one returns at once.
    isPlaying_ = false;
    _currentItem = 0;
    // The handle is let go before the end callback runs: a play that the callback starts (often on
    // this very cue, which is free again) keeps its own callbacks and handle.
    CueEndedCallback ended = shouldCallOnFinishedCue ? onPlayCueEnded_ : nullptr;
    std::shared_ptr<SoundCueProxy> proxy = std::move(_currentProxy);
    if (onPlayKilled_) {
        KilledCallback killed = onPlayKilled_;
        killed(*this, proxy);
    }
    if (ended) ended(*this);
}

void SoundCue::Pause() {
    SoundObject* obj = audioObject_.Get();
    if (obj && obj->source()) obj->Pause();
}

void SoundCue::Resume() {
    SoundObject* obj = audioObject_.Get();
    if (obj && obj->source()) obj->Resume();
}

}  // namespace Sonexa
