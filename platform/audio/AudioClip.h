#pragma once
// A sound of the content's audio catalogue (content/audio/catalogue.json): a name and a length in
// seconds. Nothing is decoded or heard; sources only keep time against the length.
#include <memory>
#include <string>

#include "platform/FieldTraits.h"

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }

private:
    std::string name_;
    float length_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// A clip field names a catalogue clip ("click") or is null; an unknown name is a load error.
void ReadAudioClipField(const nlohmann::json& j, AudioClipPtr& out, LoadContext& ctx);

template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
    static const char* Name() { return "AudioClip"; }
    static void Read(const nlohmann::json& j, AudioClipPtr& out, LoadContext& ctx) {
        ReadAudioClipField(j, out, ctx);
    }
};

template <>
struct FieldSchema<std::shared_ptr<AudioClip>> {
    static void Schema(nlohmann::json& out) {
        detail::SchemaReference(out, "clip", "name of a clip in audio/catalogue.json");
    }
    static void Write(const AudioClipPtr&, nlohmann::json& out) { detail::WriteNull(out); }
};

}  // namespace engine
