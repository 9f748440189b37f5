/*
 * Turns play requests into playing cues. Play resolves names against the sound database into
 * request_, picks a proxy that nobody else holds and passes it to Start, which takes a cue and a
 * pooled object, binds them and plays. A request that carries an earlier handle skips the name
 * lookup and replays that handle's data on a newly taken cue. Callers hold the proxy, not the cue,
 * because cues are recycled once they end.
 */
#include "audio/sonexa/SoundController.h"

#include <algorithm>
#include <string>

#include "audio/sonexa/ObjectPool.h"
#include "audio/sonexa/SoundObject.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"

namespace Sonexa {

namespace Model {

void SoundItem::Describe(engine::TypeBuilder<SoundItem>& t) {
    t.Field("name", &SoundItem::name)
        .Field("tagID", &SoundItem::tagID)
        .Field("mixer", &SoundItem::mixer)
        .Field("clips", &SoundItem::clips)
        .Field("isRandomPitch", &SoundItem::isRandomPitch)
        .Field("pitchRange", &SoundItem::pitchRange)
        .Field("isRandomVolume", &SoundItem::isRandomVolume)
        .Field("volumeRange", &SoundItem::volumeRange)
        .Field("volume", &SoundItem::volume);
}

void CategoryItem::Describe(engine::TypeBuilder<CategoryItem>& t) {
    t.Field("name", &CategoryItem::name)
        .Field("soundItems", &CategoryItem::soundItems)
        .Field("audioObjectTemplate", &CategoryItem::audioObjectTemplate)
        .Field("usingDefaultTemplate", &CategoryItem::usingDefaultTemplate)
        .Field("categoryVolume", &CategoryItem::categoryVolume)
        .Field("foldOutSoundItems", &CategoryItem::foldOutSoundItems)
        .Field("soundsSearchName", &CategoryItem::soundsSearchName)
        .Field("isMute", &CategoryItem::isMute);
}

void SoundControllerData::Describe(engine::TypeBuilder<SoundControllerData>& t) {
    t.Field("items", &SoundControllerData::items)
        .Field("foldOutCategories", &SoundControllerData::foldOutCategories)
        .Field("foldOutTags", &SoundControllerData::foldOutTags)
        .Field("assetName", &SoundControllerData::assetName)
        .Field("soundTags", &SoundControllerData::soundTags);
}

}  // namespace Model

void SoundController::Describe(engine::TypeBuilder<SoundController>& t) {
    t.Field("_defaultTemplate", &SoundController::_defaultTemplate)
        .Field("_database", &SoundController::_database)
        .Field("_initialCueManagerSize", &SoundController::_initialCueManagerSize)
        .Method("PauseAll", &SoundController::PauseAll)
        .Method("ResumeAll", &SoundController::ResumeAll)
        .Method("StopAll", &SoundController::StopAll)
        .Method("Test", &SoundController::Test)
        .Method("TestLoop", &SoundController::TestLoop)
        .Method("TestSequence", &SoundController::TestSequence)
        .Method("TestSequenceLooped", &SoundController::TestSequenceLooped)
        .Method("TestSequence2TimesPlay", &SoundController::TestSequence2TimesPlay);
}

void SoundController::OnCreate() {
    _pool = GetComponent<ObjectPool>();
    // The size only reserves room in the cue list; cues are still made on demand. The assignment
    // replaces the whole manager, so it has to come before the first Play, or cues already taken
    // would drop out of PauseAll and StopAll.
    _cueManager = CueManager(_initialCueManagerSize);
}

namespace {
using Model::CategoryItem;
using Model::SoundItem;

const SoundItem* FindItem(const CategoryItem& category, const std::string& name) {
    for (const SoundItem& s : category.soundItems)
        if (s.name == name) return &s;
    return nullptr;
}

// An item without clips has nothing to play: it is passed over like one of a muted category.
bool Playable(const CategoryItem& category, const SoundItem& item, int tagID) {
    // A tagID of -1 turns the tag test off; any other value must equal the item's.
    return !category.isMute && !item.clips.empty() && (tagID == -1 || item.tagID == tagID);
}
}  // namespace

void SoundController::ResolveInto(const PlaySoundSettings& settings, SoundCueData& out) const {
    // Play passes the reused request_ here, so it is emptied before the early returns: whatever
    // stops the lookup, the caller sees no sounds and no template left from the last request.
    out.sounds.clear();
    out.categoriesForSounds.clear();
    out.categoryVolumes.clear();
    out.audioTemplate.reset();
    if (!_database) return;
    if (settings.names.empty() && settings.name.empty()) return;
    const int tagID = _database->soundTags.GetTagIDByName(settings.tagName);
    // One name without a list is read in place rather than copied into a list of one.
    const std::string* names = settings.names.empty() ? &settings.name : settings.names.data();
    // A filled names list wins over name: names {"A", "B"} with name "C" looks up A and B only.
    const size_t count = settings.names.empty() ? 1 : settings.names.size();
    auto append = [&](const SoundItem* item, const CategoryItem* category, float volume) {
        out.sounds.push_back(item);
        out.categoriesForSounds.push_back(category);
        out.categoryVolumes.push_back(volume);
    };
    if (settings.categoryName.empty()) {
        out.audioTemplate = _defaultTemplate;
        for (size_t n = 0; n < count; ++n) {
            const std::string& name = names[n];
            // A repeated name takes the result of its first match instead of searching the
            // categories again: for {"A", "B", "A"} the third pass finds index 0 and appends the
            // same item, giving A, B, A.
            auto again = std::find_if(out.sounds.begin(), out.sounds.end(),
                                      [&](const SoundItem* s) { return s->name == name; });
            if (again != out.sounds.end()) {
                const size_t first = static_cast<size_t>(again - out.sounds.begin());
                append(*again, out.categoriesForSounds[first], out.categoryVolumes[first]);
                continue;
            }
            for (const CategoryItem& category : _database->items) {
                const SoundItem* item = FindItem(category, name);
                // A muted category, or one whose item lacks clips or the tag, does not end the
                // search; a later category may hold a playable item of the same name. A name found
                // nowhere is left out, so {"A", "X", "B"} can still play as A, B.
                if (item && Playable(category, *item, tagID)) {
                    append(item, &category, category.categoryVolume);
                    break;
                }
            }
        }
        return;
    }
    auto category = std::find_if(_database->items.begin(), _database->items.end(),
                                 [&](const CategoryItem& c) { return c.name == settings.categoryName; });
    if (category == _database->items.end()) return;
    out.audioTemplate = category->usingDefaultTemplate ? _defaultTemplate : category->audioObjectTemplate;
    for (size_t n = 0; n < count; ++n) {
        const SoundItem* item = FindItem(*category, names[n]);
        if (item && Playable(*category, *item, tagID)) append(item, &*category, category->categoryVolume);
    }
}

SoundCueData SoundController::Resolve(const PlaySoundSettings& settings) const {
    SoundCueData out;
    ResolveInto(settings, out);
    return out;
}

std::shared_ptr<SoundCueProxy> SoundController::TakeProxy() {
    // A use count of 1 means only this list holds the proxy, so rebinding it cannot change a
    // handle that a caller still keeps. The list grows only when each proxy is held elsewhere.
    for (const auto& p : proxies_)
        if (p.use_count() == 1) return p;
    proxies_.push_back(std::make_shared<SoundCueProxy>());
    return proxies_.back();
}

std::shared_ptr<ISoundCue> SoundController::Play(const PlaySoundSettings& settings) {
    if (settings.soundCueProxy) return PlaySoundCue(settings);
    ResolveInto(settings, request_);
    if (request_.sounds.empty()) return nullptr;
    return Start(TakeProxy(), settings);
}

std::shared_ptr<ISoundCue> SoundController::PlaySoundCue(const PlaySoundSettings& settings) {
    auto proxy = std::dynamic_pointer_cast<SoundCueProxy>(settings.soundCueProxy);
    if (!proxy) {
        engine::Log::Error("only a handle that the sound controller returned can be played again");
        return nullptr;
    }
    // Copied before Start binds the proxy to another cue. Items and volumes are replayed as first
    // resolved, but Start sets fades and loop from the new settings: a looped sound replayed with
    // plain settings plays unlooped.
    request_ = proxy->Data();
    return Start(proxy, settings);
}

// Plays request_ (items, categories, volumes and template already set) with the request's fades,
// loop and parent.
std::shared_ptr<ISoundCue> SoundController::Start(const std::shared_ptr<SoundCueProxy>& proxy,
                                                  const PlaySoundSettings& settings) {
    // Checked before a cue is taken, so a bad request leaves no cue or object behind.
    if (!_pool) _pool = GetComponent<ObjectPool>();
    if (!request_.audioTemplate || !_pool) return nullptr;
    std::shared_ptr<SoundCue> cue = _cueManager.GetSoundCue();
    engine::Object* object = _pool->GetFreeObject(request_.audioTemplate);
    engine::Ref<SoundObject> soundObject = object ? object->GetComponent<SoundObject>() : nullptr;
    if (!soundObject) return nullptr;
    cue->AudioObject(soundObject);
    if (settings.parent) object->GetTransform().SetParent(settings.parent.Get(), false);
    request_.fadeInTime = settings.fadeInTime;
    request_.fadeOutTime = settings.fadeOutTime;
    // The flags have a threshold of 0.1 while the times are passed on as given: 0.05 leaves the
    // flag false, 0.1 sets it.
    request_.isFadeIn = settings.fadeInTime >= 0.1f;
    request_.isFadeOut = settings.fadeOutTime >= 0.1f;
    request_.isLooped = settings.isLooped;
    // The proxy has to be bound first, as its Play reaches the cue through that binding.
    proxy->SoundCue(cue);
    proxy->Play(request_);
    // A cue that did not start is unbound and given up here. The caller still gets a proxy, not
    // null, though one with no cue behind it.
    if (!cue->IsPlaying()) {
        proxy->SoundCue(nullptr);
        cue->Abandon();
    }
    return proxy;
}

void SoundController::PauseAll() { _cueManager.PauseAllCues(); }
void SoundController::ResumeAll() { _cueManager.ResumeAllCues(); }
void SoundController::StopAll(bool shouldCallOnEndCallback) { _cueManager.StopAllCues(shouldCallOnEndCallback); }

void SoundController::SetMute(const std::string& categoryName, bool value) {
    if (!_database) return;
    // Each category of that name is changed, not just the first. Later name lookups pass over a
    // muted one, and started cues can see the flag as well, since their data points to the same
    // category.
    for (auto& category : _database->items)
        if (category.name == categoryName) category.isMute = value;
}

namespace {
PlaySoundSettings Names(std::vector<std::string> names, bool looped) {
    PlaySoundSettings s;
    s.Init();
    s.names = std::move(names);
    s.isLooped = looped;
    return s;
}
void LogID(const std::shared_ptr<ISoundCue>& cue) { engine::Log::Debug(std::to_string(cue ? cue->ID() : SoundCueProxy::kDetachedID)); }
}  // namespace

void SoundController::Test() {
    PlaySoundSettings s;
    s.Init();
    s.name = "Test";
    LogID(Play(s));
}

void SoundController::TestLoop() {
    PlaySoundSettings s;
    s.Init();
    s.name = "Test";
    s.isLooped = true;
    LogID(Play(s));
}

void SoundController::TestSequence() { Play(Names({"Test", "Test1", "Test2"}, false)); }
void SoundController::TestSequenceLooped() { Play(Names({"Test", "Test1", "Test2"}, true)); }

void SoundController::TestSequence2TimesPlay() {
    std::shared_ptr<ISoundCue> handle = Play(Names({"Test", "Test1", "Test2"}, false));
    if (!handle) return;
    // The setter takes one callback, so the earlier one is kept and called first.
    CueEndedCallback before = handle->OnPlayCueEnded();
    // The callback is stored behind the handle itself; a shared pointer in it could keep the
    // handle alive in a cycle, hence the weak one. The controller may also be gone by the time the
    // sequence ends, so both are tested.
    std::weak_ptr<ISoundCue> weak = handle;
    engine::Ref<SoundController> self = this;
    handle->OnPlayCueEnded([before, weak, self](SoundCue& cue) {
        if (before) before(cue);
        auto again = weak.lock();
        if (!again || !self) return;
        PlaySoundSettings replay;
        replay.Init();
        replay.soundCueProxy = again;
        self->Play(replay);
    });
}

}  // namespace Sonexa
