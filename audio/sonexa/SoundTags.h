#pragma once
// Named labels that sound items carry by number, so a request can keep only the items of one tag.
#include <string>
#include <vector>

#include "platform/FieldTraits.h"

namespace Sonexa::Model {

struct TagData {
    static void Describe(engine::TypeBuilder<TagData>& t);
    bool operator==(const TagData&) const = default;

    std::string name;  // lower case
    int ID = 0;
};

class SoundTags {
public:
    static void Describe(engine::TypeBuilder<SoundTags>& t);

    // -1 when no tag bears the name (or the tag found has an empty name).
    int GetTagIDByName(const std::string& name) const;
    TagData GetTagDataByName(const std::string& name) const;
    TagData GetTagDataByID(int ID) const;
    std::string GetTagNameByID(int ID) const;
    void SetTag(const std::string& name);
    void RemoveByTag(const TagData& data);
    std::vector<TagData> ToArray() const { return _tagsData; }
    std::vector<std::string> ToArrayNames() const;
    std::vector<int> ToArrayIDs() const;

    std::vector<TagData> _tagsData;
    int _lastID = 0;  // numbers are never handed out twice
};

}  // namespace Sonexa::Model
