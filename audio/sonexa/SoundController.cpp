#include "audio/sonexa/SoundController.h"

#include "platform/FieldTraits.h"
#include "platform/math/Random.h"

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
        .Field("assetName", &SoundControllerData::assetName);
}

}  // namespace Model

void SoundController::Describe(engine::TypeBuilder<SoundController>& t) {
    t.Field("_database", &SoundController::_database)
        .Field("_source", &SoundController::_source)
        .Method("PauseAll", &SoundController::PauseAll)
        .Method("ResumeAll", &SoundController::ResumeAll);
}

// Sound tags are not read yet: every item passes the tag test, as when no tag bears the name.
std::vector<SoundController::Resolved> SoundController::Resolve(const PlaySoundSettings& settings) const {
    std::vector<Resolved> found;
    if (!_database) return found;
    std::vector<std::string> names = settings.names;
    if (names.empty()) {
        if (settings.name.empty()) return found;
        names.push_back(settings.name);
    }
    if (settings.categoryName.empty()) {
        for (const std::string& name : names) {
            auto again = std::find_if(found.begin(), found.end(), [&](const Resolved& r) { return r.item->name == name; });
            if (again != found.end()) {
                found.push_back(*again);
                continue;
            }
            for (const auto& category : _database->items) {
                if (category.isMute) continue;
                auto it = std::find_if(category.soundItems.begin(), category.soundItems.end(),
                                       [&](const Model::SoundItem& s) { return s.name == name; });
                if (it == category.soundItems.end()) continue;
                found.push_back({&*it, &category, category.categoryVolume});
                break;
            }
        }
        return found;
    }
    auto category = std::find_if(_database->items.begin(), _database->items.end(),
                                 [&](const Model::CategoryItem& c) { return c.name == settings.categoryName; });
    if (category == _database->items.end() || category->isMute) return found;
    for (const std::string& name : names) {
        auto it = std::find_if(category->soundItems.begin(), category->soundItems.end(),
                               [&](const Model::SoundItem& s) { return s.name == name; });
        if (it != category->soundItems.end()) found.push_back({&*it, &*category, category->categoryVolume});
    }
    return found;
}

bool SoundController::Play(const PlaySoundSettings& settings) {
    std::vector<Resolved> found = Resolve(settings);
    if (found.empty()) return false;
    auto& random = engine::Random::Shared();
    for (const Resolved& r : found) {
        if (r.item->clips.empty()) continue;
        const auto& clip = r.item->clips[static_cast<size_t>(random.Range(0, static_cast<int>(r.item->clips.size())))];
        float volume = r.item->isRandomVolume ? r.item->volumeRange.GetRandomRange() : r.item->volume;
        _source->PlayOneShot(clip, volume * r.categoryVolume);
    }
    return true;
}

void SoundController::PauseAll() {
    if (_source) _source->Pause();
}

void SoundController::ResumeAll() {
    if (_source) _source->UnPause();
}

}  // namespace Sonexa
