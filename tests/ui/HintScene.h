#pragma once
// A chapter scene around the hint offers: an audio manager that plays, the interface manager
// holding the hint pop-up (with its notice, panel and string tables), a chapter hint component
// whose reward methods record how they ran, and optionally the advertising facade.
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/types/AudioTypes.h"
#include "app/types/CoreTypes.h"
#include "audio/AudioManager.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/localization/LocalizationTypes.h"
#include "platform/ui/UiTypes.h"
#include "support/AudioRig.h"
#include "support/EngineFixture.h"
#include "ui/PopUp.h"
#include "ui/PopUpChapter.h"

namespace hint_test {

using nlohmann::json;

// A chapter's hint class: each reward notes the time scale and whether the music was paused.
class HintProbe : public game::PopUpChapter {
public:
    static void Describe(engine::TypeBuilder<HintProbe>& t) {
        t.Method("Callback0", &HintProbe::Callback0).Method("Callback1", &HintProbe::Callback1);
    }
    void Callback0() { Note("Callback0"); }
    void Callback1() { Note("Callback1"); }
    void Note(const std::string& name) {
        rewards.push_back(name);
        timeScaleAtReward = engine::Time::TimeScale();
        musicPausedAtReward = game::AudioManager::ins->musicAudio->IsPaused();
    }
    std::vector<std::string> rewards;
    float timeScaleAtReward = -1;
    bool musicPausedAtReward = true;
};

struct HintSetup {
    std::optional<float> facadeInterval;  // none: no advertising facade in the scene
    std::optional<float> ownInterval;     // none: the component's default
    bool canShowAds = false;
    bool popUpSoundSet = true;            // the pop-up's own audio reference
    json hintTable = "H";
};

class HintScene : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::RegisterUiTypes();
        engine::RegisterLocalizationTypes();
        engine::RegisterAudioTypes();
        game::RegisterGameTypes();
        engine::Registry::Global().RegisterComponent<HintProbe, game::PopUpChapter>("HintProbe");
        EngineFixture::SetUp();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    // A fresh engine each time: the facade would otherwise survive into the next scene.
    void Load(const HintSetup& s = {}) {
        Restart();
        log.Clear();
        testing_support::AddAudioContent(*content, {"click", "popupnotice"});
        content->AddFile("localization/locales.json", {{"locales", {"en"}}, {"default", "en"}});
        content->AddFile("localization/en/H.json", {{"H0", "Look under the bed"}, {"H6", "Try the stones"}});
        content->AddFile("localization/en/CB.json", {{"CB0", "Show me"}, {"CB2", "Solve it"}});

        json objects = testing_support::AudioRigObjects();
        auto node = [](const std::string& name, json components, bool active = true, json children = json::array()) {
            return json{{"name", name}, {"active", active}, {"components", components}, {"children", children}};
        };
        json popUp = {{"type", "PopUp"},
                      {"popUpObj", "Canvas/Hint/Panel"},
                      {"popupnotice", "Canvas/Hint/Notice"},
                      {"image", "Canvas/Hint/Panel/Picture#Image"},
                      {"title", "Canvas/Hint/Panel/Title#Text"},
                      {"callbackTxt", "Canvas/Hint/Panel/Button#Text"},
                      {"hintTable", s.hintTable},
                      {"callbackTable", "CB"}};
        if (s.popUpSoundSet) popUp["audioManager"] = "Audio#AudioManager";
        json panel = node("Panel", json::array(), false,
                          {node("Picture", {{{"type", "Image"}}}),
                           node("Title", {{{"type", "Text"}, {"text", "old title"}}}),
                           node("Button", {{{"type", "Text"}, {"text", "old button"}}})});
        // The interface manager is only the pop-up's holder here: its own start needs a full display.
        objects.push_back(node("Canvas", {{{"type", "UIManager"}, {"enabled", false}, {"popUp", "Canvas/Hint#PopUp"}}},
                               true, {node("Hint", {popUp}, true, {node("Notice", json::array(), false), panel})}));
        json hints = {{"type", "HintProbe"},
                      {"sprites", {"pic0", "pic1"}},
                      {"indexSprite", 0},
                      {"title", "H0"},
                      {"callbacktxt", "CB0"},
                      {"callback", "Callback0"}};
        if (s.ownInterval) hints["timedelay"] = *s.ownInterval;
        objects.push_back(node("Chapter", {hints}));
        if (s.facadeInterval)
            objects.push_back(node("Ads", {{{"type", "ManagerAds"},
                                            {"timeShowAds", *s.facadeInterval},
                                            {"canShowAds", s.canShowAds}}}));
        ASSERT_TRUE(LoadScene({{"objects", objects}})) << log.Dump();
        start_ = engine::Time::TimeSinceStart();
        Step();
    }

    HintProbe& Hints() { return *FindComponent<HintProbe>("Chapter"); }
    game::PopUp& PopUp() { return *FindComponent<game::PopUp>("Canvas/Hint"); }
    bool Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
    bool MusicPaused() { return game::AudioManager::ins->musicAudio->IsPaused(); }
    // Scaled seconds since the scene loaded.
    float Clock() const { return engine::Time::TimeSinceStart() - start_; }
    int NoticeSounds() {
        int n = 0;
        for (const engine::AudioTraceEntry& e : engine::AudioSystem::Current().Trace().Entries())
            if (e.clip == "popupnotice" && (e.event == engine::AudioEvent::Play || e.event == engine::AudioEvent::PlayOneShot))
                ++n;
        return n;
    }

    // Runs until `until` scaled seconds and returns the clock of each offer raised; every panel
    // is declined as soon as it opens, so time runs on. `at` acts at the given clock values.
    struct Action {
        float clock;
        std::function<void()> act;
    };
    std::vector<float> OfferTimes(float until, std::vector<Action> at = {}) {
        std::vector<float> offers;
        int sounds = NoticeSounds();
        for (int frame = 0; frame < 100000 && Clock() < until; ++frame) {
            for (Action& a : at)
                if (a.act && Clock() >= a.clock) std::exchange(a.act, nullptr)();
            Step();
            if (NoticeSounds() > sounds) {
                sounds = NoticeSounds();
                offers.push_back(Clock());
            }
            if (Shown("Canvas/Hint/Panel")) PopUp().Coutinue();
        }
        return offers;
    }

private:
    float start_ = 0;
};

// Offer clocks agree to within a couple of frames of their nominal time.
inline void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.05f) << "offer " << i;
}

}  // namespace hint_test
