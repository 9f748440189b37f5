/*
 * Keeps a list of named tags and answers lookups by name or number with a linear scan in which the
 * first match wins. SetTag stores names in lower case and queries are lower-cased before
 * comparing, so lookups by name ignore case. The find helpers return pointers into the list, which
 * hold only until it next changes; the public getters therefore return copies.
 */
#include "audio/sonexa/SoundTags.h"

#include <algorithm>

#include "platform/TextCase.h"

namespace Sonexa::Model {

namespace {
std::string Lower(const std::string& s) { return engine::LowerCase(s); }
// Requests name no tag far more often than not: skip lower-casing the empty query.
const TagData* FindByName(const std::vector<TagData>& tags, const std::string& name) {
    if (name.empty()) {
        for (const TagData& t : tags)
            if (t.name.empty()) return &t;
        return nullptr;
    }
    const std::string lower = Lower(name);
    for (const TagData& t : tags)
        if (t.name == lower) return &t;
    return nullptr;
}
const TagData* FindByID(const std::vector<TagData>& tags, int ID) {
    for (const TagData& t : tags)
        if (t.ID == ID) return &t;
    return nullptr;
}
}  // namespace

void TagData::Describe(engine::TypeBuilder<TagData>& t) { t.Field("name", &TagData::name).Field("ID", &TagData::ID); }

void SoundTags::Describe(engine::TypeBuilder<SoundTags>& t) {
    t.Field("_tagsData", &SoundTags::_tagsData).Field("_lastID", &SoundTags::_lastID);
}

int SoundTags::GetTagIDByName(const std::string& name) const {
    const TagData* t = FindByName(_tagsData, name);
    return t && !t->name.empty() ? t->ID : -1;
}

TagData SoundTags::GetTagDataByName(const std::string& name) const {
    const TagData* t = FindByName(_tagsData, name);
    // A miss gives an empty name and ID 0. Since 0 is also the first number a new list hands out,
    // tell a miss by the name, not the ID.
    return t ? *t : TagData{};
}

TagData SoundTags::GetTagDataByID(int ID) const {
    const TagData* t = FindByID(_tagsData, ID);
    return t ? *t : TagData{};
}

std::string SoundTags::GetTagNameByID(int ID) const {
    const TagData* t = FindByID(_tagsData, ID);
    return t ? t->name : std::string();
}

void SoundTags::SetTag(const std::string& name) {
    if (name.empty()) return;
    std::string lower = Lower(name);
    // On a new list, "Boss" is stored as "boss" with ID 0; "BOSS" then matches it and uses up no
    // number.
    if (FindByName(_tagsData, lower)) return;
    _tagsData.push_back({std::move(lower), _lastID});
    ++_lastID;
}

void SoundTags::RemoveByTag(const TagData& data) {
    // Both name and ID must match. _lastID stays put, so removing ID 1 of 0 and 1 still makes the
    // next tag 2.
    auto it = std::find(_tagsData.begin(), _tagsData.end(), data);
    if (it != _tagsData.end()) _tagsData.erase(it);
}

std::vector<std::string> SoundTags::ToArrayNames() const {
    std::vector<std::string> names;
    for (const TagData& t : _tagsData) names.push_back(t.name);
    return names;
}

// Same order as ToArrayNames, so equal indexes describe one tag while the list is unchanged.
std::vector<int> SoundTags::ToArrayIDs() const {
    std::vector<int> ids;
    for (const TagData& t : _tagsData) ids.push_back(t.ID);
    return ids;
}

}  // namespace Sonexa::Model
