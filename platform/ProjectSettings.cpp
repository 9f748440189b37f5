/*
 * Finds layers, tags and scenes by exact name with linear scans; the index lookups return the
 * first match.
 */
#include "platform/ProjectSettings.h"

#include <algorithm>

namespace engine {

int ProjectSettings::LayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}

// Layer i sets bit i: names at layers 0 and 3 set 1 | 8 = 9. An unknown or empty name sets no bit.
LayerMask ProjectSettings::Mask(std::initializer_list<std::string_view> names) const {
    LayerMask m;
    for (auto n : names)
        if (int i = LayerIndex(n); i >= 0) m.value |= 1u << i;
    return m;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int ProjectSettings::SceneIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
