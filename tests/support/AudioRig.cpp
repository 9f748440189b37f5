#include "support/AudioRig.h"

namespace testing_support {

using nlohmann::json;

void AddAudioContent(engine::Content& content, const std::vector<std::string>& sounds,
                     const std::vector<std::string>& voices) {
    json clips = json::array();
    for (int i = 0; i < 9; ++i) clips.push_back({{"name", "track" + std::to_string(i)}, {"length", 30}});
    json items = json::array();
    for (auto& s : sounds) {
        clips.push_back({{"name", s}, {"length", 0.3}});
        items.push_back({{"name", s}, {"clips", {s}}});
    }
    for (auto& v : voices) clips.push_back({{"name", v}, {"length", 2}});
    content.AddFile("audio/catalogue.json", {{"clips", clips}});
    content.AddFile("assets/Sounds.json",
                    {{"type", "SoundControllerData"}, {"items", {{{"name", "sfx"}, {"soundItems", items}}}}});
}

json AudioRigObjects() {
    json tracks = json::array();
    for (int i = 0; i < 9; ++i) tracks.push_back("track" + std::to_string(i));
    json source = {{"type", "AudioSource"}, {"playOnAwake", false}};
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
         {"components", {source, {{"type", "SoundController"}, {"_database", "Sounds"}, {"_source", "Sfx#AudioSource"}}}}},
        {{"name", "Voice"},
         {"components", {source, {{"type", "ConversationAudio"}, {"audioSource", "Voice#AudioSource"}}}}},
    });
}

}  // namespace testing_support
