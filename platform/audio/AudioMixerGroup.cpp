/*
 * Converts a mixer group to and from JSON, with null and the empty name standing for each other:
 * an unset group is written as null, and null reads back as unset.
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

void FieldSchema<AudioMixerGroup>::Schema(nlohmann::json& out) { out = {{"type", {"string", "null"}}}; }

void FieldSchema<AudioMixerGroup>::Write(const AudioMixerGroup& g, nlohmann::json& out) {
    out = g.IsSet() ? nlohmann::json(g.name) : nlohmann::json(nullptr);
}

}  // namespace engine
