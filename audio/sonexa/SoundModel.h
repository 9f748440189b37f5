/*
 * Plain data that a cue reads while it plays: a category owns its sound items by value, and each
 * item carries its clips and the settings for volume and pitch.
 */
#pragma once
// The sound database: categories of named sound items with their clips and volumes.
#include <memory>
#include <string>
#include <vector>

#include "audio/sonexa/SoundTags.h"
#include "platform/LoadContext.h"
#include "platform/FieldTraits.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/math/Random.h"

namespace Sonexa::Model {

struct CustomRange {
    static void Describe(engine::TypeBuilder<CustomRange>& t) {
        t.Field("min", &CustomRange::min).Field("max", &CustomRange::max);
    }
    float GetRandomRange() const { return engine::Random::Shared().Range(min, max); }

    float min = 1;
    float max = 1;
};

struct SoundItem {
    static void Describe(engine::TypeBuilder<SoundItem>& t);

    std::string name;
    // The default -1 is also what SoundTags::GetTagIDByName returns when it finds no tag.
    int tagID = -1;
    engine::AudioMixerGroup mixer;
    std::vector<engine::AudioClipPtr> clips;
    // When off, the cue plays the item at pitch 1.
    bool isRandomPitch = false;
    CustomRange pitchRange;
    // When on, a value drawn from volumeRange replaces volume at each start of the item; the two
    // are not multiplied.
    bool isRandomVolume = false;
    CustomRange volumeRange;
    float volume = 1;
};

struct CategoryItem {
    static void Describe(engine::TypeBuilder<CategoryItem>& t);

    std::string name;
    std::vector<SoundItem> soundItems;
    std::shared_ptr<engine::TemplateAsset> audioObjectTemplate;
    bool usingDefaultTemplate = true;
    float categoryVolume = 1;
    bool foldOutSoundItems = false;
    std::string soundsSearchName;
    // Read each time a cue looks for its next item, so muting in the middle of a cue skips later
    // items but does not cut the one being heard.
    bool isMute = false;
};

class SoundControllerData {
public:
    static void Describe(engine::TypeBuilder<SoundControllerData>& t);

    std::vector<CategoryItem> items;
    bool foldOutCategories = false;
    bool foldOutTags = false;
    std::string assetName;
    SoundTags soundTags;
};

}  // namespace Sonexa::Model
