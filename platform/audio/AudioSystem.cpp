/*
 * Holds the clip catalogue, read on the first lookup, and drives the sources that sound. A source
 * enters sounding_ through Track when it starts something and leaves at the end of an
 * AdvanceTweens that finds it with nothing left. Its tracked_ flag mirrors that membership, so the
 * two have to change together.
 */
#include "platform/audio/AudioSystem.h"

#include <nlohmann/json.hpp>

#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"

namespace engine {

AudioSystem& AudioSystem::Current() {
    return Engine::Current().GetSystem<AudioSystem>();
}

// Builds the catalogue in locals and moves it in last, so a bad entry leaves loaded_ false and the
// next lookup tries again. A valid entry looks like {"name": "click", "length": 0.3}; a length of
// 0 is accepted.
void AudioSystem::LoadCatalogue() {
    Content* content = Engine::Current().GetContent();
    if (!content) throw ContentError(std::string(kCatalogueFile) + ": no content is loaded");
    const nlohmann::json& j = content->ReadJson(kCatalogueFile);
    auto fail = [](const std::string& m) { throw ContentError(std::string(kCatalogueFile) + ": " + m); };
    // The order matters: operator[] on a const json object is undefined for a key that is not
    // there, so contains has to come first.
    if (!j.is_object() || !j.contains("clips") || !j["clips"].is_array()) fail("expected {\"clips\": [...]}");
    std::vector<AudioClipPtr> clips;
    std::map<std::string, AudioClipPtr, std::less<>> byName;
    for (auto& c : j["clips"]) {
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string())
            fail("every clip needs a \"name\"");
        const std::string name = c["name"].get<std::string>();
        // Runs before the length check, so a misspelt "length" is reported under the key as
        // written.
        for (auto& [k, v] : c.items())
            if (k != "name" && k != "length") fail("clip \"" + name + "\": unknown key \"" + k + "\"");
        if (!c.contains("length") || !c["length"].is_number() || c["length"].get<double>() < 0)
            fail("clip \"" + name + "\" needs a \"length\" of 0 or more seconds");
        if (byName.count(name)) fail("clip \"" + name + "\" is listed twice");
        auto clip = std::make_shared<AudioClip>(name, c["length"].get<float>());
        clips.push_back(clip);
        byName.emplace(name, clip);
    }
    clips_ = std::move(clips);
    byName_ = std::move(byName);
    loaded_ = true;
}

AudioClipPtr AudioSystem::FindClip(std::string_view name) {
    if (!loaded_) LoadCatalogue();
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const std::vector<AudioClipPtr>& AudioSystem::Clips() {
    if (!loaded_) LoadCatalogue();
    return clips_;
}

void AudioSystem::Track(AudioSource& source) {
    // A source listed twice would advance twice a frame.
    if (source.tracked_) return;
    source.tracked_ = true;
    sounding_.emplace_back(&source);
}

void AudioSystem::AdvanceTweens(float, float realDt) {
    // A copy: an end may start other sources through a trace listener. Kept, so it stays warm.
    advancing_.assign(sounding_.begin(), sounding_.end());
    // A source newly tracked during this loop is only in sounding_, so it first advances next
    // frame. A reference that no longer resolves is skipped.
    for (auto& ref : advancing_)
        if (AudioSource* s = ref.Get()) s->Advance(realDt);
    advancing_.clear();
    // Pruned after advancing, so a source restarted by a listener at its own end stays listed.
    // Paused sources still have sound and stay too. Clearing tracked_ lets a later Play list the
    // source again.
    std::erase_if(sounding_, [](const Ref<AudioSource>& ref) {
        AudioSource* s = ref.Get();
        if (!s) return true;
        if (s->HasSound()) return false;
        s->tracked_ = false;
        return true;
    });
}

// Null leaves the field without a clip. The first name read may load the whole catalogue, so its
// errors are caught and reported with the clip that asked for it.
void ReadAudioClipField(const nlohmann::json& j, AudioClipPtr& out, LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail(std::string("expected an audio clip name, found ") + JsonTypeName(j));
    const std::string name = j.get<std::string>();
    try {
        out = AudioSystem::Current().FindClip(name);
    } catch (const ContentError& e) {
        ctx.Fail("audio clip \"" + name + "\": " + e.what());
    }
    if (!out) ctx.Fail("unknown audio clip \"" + name + "\" (not in " + AudioSystem::kCatalogueFile + ")");
}

}  // namespace engine
