/*
 * Null resets the group to the unset one, a string becomes its name, and other JSON types fail the
 * load.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <nlohmann/json.hpp>

namespace engine {

void FieldTraits<AudioMixerGroup>::Read(const nlohmann::json& j, AudioMixerGroup& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) ctx.Fail(std::string("expected a mixer group name, found ") + JsonTypeName(j));
    out.name = j.get<std::string>();
}

}  // namespace engine
