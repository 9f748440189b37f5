/*
 * Builds JSON for a scene's audio objects and for the content they look up, and counts clip starts
 * from the audio system's trace. The two builders meet only through strings: the track names, the
 * "Sounds" database and the "SoundObject" template are defined in one and named in the other. A
 * rename therefore has to be made in both.
 */
#include "support/AudioRig.h"

#include "platform/audio/AudioSystem.h"

namespace testing_support {

using nlohmann::json;

void AddAudioContent(engine::Content& content, const std::vector<std::string>& sounds,
                     const std::vector<std::string>& voices) {
    json clips = json::array();
    for (int i = 0; i < 9; ++i) clips.push_back({{"name", "track" + std::to_string(i)}, {"length", 30}});
    // An explicit array, so that an empty `sounds` gives an empty list; a default json value would
    // stay null.
    json items = json::array();
    for (auto& s : sounds) {
        clips.push_back({{"name", s}, {"length", 0.3}});
        items.push_back({{"name", s}, {"clips", {s}}});
    }
    // Voices get a clip but no sound item, so the sound database does not list them.
    for (auto& v : voices) clips.push_back({{"name", v}, {"length", 2}});
    content.AddFile("audio/catalogue.json", {{"clips", clips}});
    content.AddFile("templates/SoundObject.json",
                    {{"name", "SoundObject"},
                     {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}, {{"type", "SoundObject"}}}}});
    content.AddFile("assets/Sounds.json",
                    {{"type", "SoundControllerData"}, {"items", {{{"name", "sfx"}, {"soundItems", items}}}}});
}

json AudioRigObjects() {
    json tracks = json::array();
    for (int i = 0; i < 9; ++i) tracks.push_back("track" + std::to_string(i));
    json source = {{"type", "AudioSource"}, {"playOnAwake", false}};
    // A reference reads object#component: "Music#AudioSource" needs both an object of that name in
    // this list and that component on it.
    return json::array({
        {{"name", "Audio"},
         {"components",
          {{{"type", "AudioManager"},
            {"musicAudio", "Music#AudioSource"},
            {"soundController", "Sfx#SoundController"},
            {"conversationAudio", "Voice#ConversationAudio"},
            {"clips", tracks}}}}},
        {{"name", "Music"}, {"components", {source}}},
        {{"name", "Sfx"},
         {"components", {source, {{"type", "ObjectPool"}},
                        {{"type", "SoundController"}, {"_database", "Sounds"}, {"_defaultTemplate", "SoundObject"}}}}},
        {{"name", "Voice"},
         {"components", {source, {{"type", "ConversationAudio"}, {"audioSource", "Voice#AudioSource"}}}}},
    });
}

int SoundStarts(const std::string& clip) {
    int n = 0;
    // Both kinds of start add up: one Play and two PlayOneShot entries for a clip give 3.
    for (auto& e : engine::AudioSystem::Current().Trace().Entries())
        if ((e.event == engine::AudioEvent::Play || e.event == engine::AudioEvent::PlayOneShot) && e.clip == clip) ++n;
    return n;
}

}  // namespace testing_support
