/*
 * Sets up an engine per test, fills its content with generated clips and one JSON sound database,
 * and leaves the scene unloaded until Load is called. Play and Replay turn short argument lists
 * into PlaySoundSettings and hand them to the scene's SoundController, while Holder, PoolSize and
 * Started let a test look at the pooled objects and the audio trace afterwards. Load has to come
 * before Play or Replay, because the controller is looked up in the loaded scene.
 */
#pragma once
// A chapter's audio rig with a sound database made for the cue package's tests: categories
// "muted" (muted), "first" and "second", long and short clips, and a tag "steps" (number 0).
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "app/types/AudioTypes.h"
#include "audio/sonexa/ObjectPool.h"
#include "audio/sonexa/SoundController.h"
#include "audio/sonexa/SoundObject.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "support/AudioRig.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace sonexa_test {

using nlohmann::json;

class SonexaFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        game::RegisterAudioTypes();
        EngineFixture::SetUp();
        // The preferences live in this fixture's own directory, so what one test saves does not
        // reach the next.
        engine::Prefs::Open(dir.Path());
        // a, b, c: 0.3 s; long, long2: 2 s.
        testing_support::AddAudioContent(*content, {"a", "b", "c"}, {"long", "long2"});
        // Without a tag argument an item gets -1, the number SoundTags also returns for an unknown
        // name.
        auto item = [](const std::string& name, json clips, int tag = -1) {
            return json{{"name", name}, {"clips", clips}, {"tagID", tag}};
        };
        // Item names repeat across categories with different clips, so the traced clip tells which
        // category answered: "step" plays clip a from "first" and b from "second". "silent" has no
        // clips in "first" but has c in "second".
        content->AddFile(
            "assets/Sounds.json",
            {{"type", "SoundControllerData"},
             {"soundTags", {{"_tagsData", {{{"name", "steps"}, {"ID", 0}}}}, {"_lastID", 1}}},
             {"items",
              {{{"name", "muted"}, {"isMute", true}, {"soundItems", {item("a", {"a"})}}},
               {{"name", "first"},
                {"categoryVolume", 0.5},
                {"soundItems",
                 {item("a", {"a"}), item("b", {"b"}), item("silent", json::array()), item("long", {"long"}),
                  item("step", {"a"}, 0)}}},
               {{"name", "second"},
                {"soundItems",
                 {item("a", {"b"}), item("c", {"c"}), item("silent", {"c"}), item("long2", {"long2"}),
                  item("step", {"b"})}}}}}});
    }
    void TearDown() override {
        engine::Prefs::Close();
        EngineFixture::TearDown();
    }

    void Load() {
        ASSERT_TRUE(LoadScene({{"objects", testing_support::AudioRigObjects()}})) << log.Dump();
        Step();
    }

    Sonexa::SoundController& Controller() { return *FindComponent<Sonexa::SoundController>("Sfx"); }
    engine::Object* Holder() { return Find("Sfx/SoundObject ::: POOL"); }
    // Counts the holder's children, so an object playing under another parent is left out, and a
    // missing holder gives 0.
    size_t PoolSize() { return Holder() ? Holder()->Children().size() : 0; }

    std::shared_ptr<Sonexa::ISoundCue> Play(std::vector<std::string> names, bool looped = false, float fadeIn = 0,
                                            float fadeOut = 0, std::string category = "") {
        Sonexa::PlaySoundSettings s;
        // Init runs first so that the values given here are the last ones written.
        s.Init();
        s.names = std::move(names);
        s.isLooped = looped;
        s.fadeInTime = fadeIn;
        s.fadeOutTime = fadeOut;
        s.categoryName = std::move(category);
        return Controller().Play(s);
    }
    // Names nothing to play: the request carries only the earlier handle.
    std::shared_ptr<Sonexa::ISoundCue> Replay(const std::shared_ptr<Sonexa::ISoundCue>& handle) {
        Sonexa::PlaySoundSettings s;
        s.Init();
        s.soundCueProxy = handle;
        return Controller().Play(s);
    }
    // Clips started on pooled objects since the trace was last cleared.
    static std::vector<std::string> Started() {
        std::vector<std::string> clips;
        for (const auto& e : engine::AudioSystem::Current().Trace().Entries())
            if (e.event == engine::AudioEvent::Play) clips.push_back(e.clip);
        return clips;
    }
    static void ClearTrace() { engine::AudioSystem::Current().Trace().Clear(); }

    testing_support::TempDir dir;
};

}  // namespace sonexa_test
