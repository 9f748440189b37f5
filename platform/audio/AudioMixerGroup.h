#pragma once
// An output group of the mixer, known only by its name: sources remember where they would play.
#include <string>

#include "platform/FieldTraits.h"

namespace engine {

struct AudioMixerGroup {
    std::string name;  // empty: the default output

    bool IsSet() const { return !name.empty(); }
    bool operator==(const AudioMixerGroup&) const = default;
};

// Written as the group's name, or null.
template <>
struct FieldTraits<AudioMixerGroup> {
    static const char* Name() { return "AudioMixerGroup"; }
    static void Read(const nlohmann::json& j, AudioMixerGroup& out, LoadContext& ctx);
};

template <>
struct FieldSchema<AudioMixerGroup> {
    static void Schema(nlohmann::json& out);
    static void Write(const AudioMixerGroup& g, nlohmann::json& out);
};

}  // namespace engine
