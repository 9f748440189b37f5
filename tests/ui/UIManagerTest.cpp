/*
 * Loads a chapter scene with a whole interface built as JSON, calls the interface manager or the
 * player, and reads back which panels are active, the time scale, which audio channels are paused,
 * and which scene or stored setting resulted. SetUp registers types and adds content,
 * LoadInterface wires and loads the scene and starts sounds, and small helpers turn the state into
 * values that compare in one line. Tests that loop over cases load the scene afresh for each, and
 * those whose screens can stop time put the scale back to 1, because it is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/types/ServiceTypes.h"
#include "app/types/WorldTypes.h"
#include "audio/AudioManager.h"
#include "audio/ConversationAudio.h"
#include "audio/sonexa/PlaySoundSettings.h"
#include "audio/sonexa/SoundController.h"
#include "common/Constant.h"
#include "core/ChapterManager.h"
#include "core/Item.h"
#include "core/PointManager.h"
#include "core/ReviveManager.h"
#include "core/controls/CameraInputHandle.h"
#include "core/controls/Crosshair.h"
#include "core/controls/PickUp.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/localization/LocalizationTypes.h"
#include "services/ManagerAds.h"
#include "support/TempDir.h"
#include "tests/core/player/PlayerScene.h"
#include "ui/Conversation.h"
#include "ui/Objective.h"
#include "ui/Screens.h"
#include "ui/UIManager.h"

using namespace engine;
using game::UIManager;
using nlohmann::json;
using player_test::Named;

namespace ui_screens_test {

// The chapter's respawn class: records which handler the revive reached.
class ReviveProbe : public game::ReviveManager {
public:
    // Both handlers are bound under their names because the respawn is called by name. A handler
    // missing from this list could not be reached that way, even though the method exists.
    static void Describe(engine::TypeBuilder<ReviveProbe>& t) {
        t.Method("Revive0", &ReviveProbe::Revive0).Method("Revive2", &ReviveProbe::Revive2);
    }
    void Revive0() { handlers.push_back("Revive0"); }
    void Revive2() { handlers.push_back("Revive2"); }
    std::vector<std::string> handlers;
};

namespace {

json Node(const std::string& name, json components = json::array(), json children = json::array(),
          bool active = true) {
    return {{"name", name}, {"active", active}, {"components", components}, {"children", children}};
}
// The source is appended after the components in `extra`, which is taken by value so the caller's
// array stays as it was. With playOnAwake off, a channel stays silent until code plays it.
json Source(const std::string& name, json extra = json::array()) {
    extra.push_back({{"type", "AudioSource"}, {"playOnAwake", false}});
    return Node(name, extra);
}

// The player's chapter scene, with a full interface: pause panel, death, complete and rate
// screens, banners, counters, the black fader, an audio manager that plays, and the facade.
class UIManagerTest : public player_test::PlayerScene {
protected:
    void SetUp() override {
        engine::RegisterLocalizationTypes();
        game::RegisterWorldTypes();
        game::RegisterServiceTypes();
        PlayerScene::SetUp();
        // Registered with ReviveManager as its base, so that the chapter manager's reviveManager
        // field, declared for the base, can point at this probe in the scene.
        Registry::Global().RegisterComponent<ReviveProbe, game::ReviveManager>("ReviveProbe");
        settings.scenes.insert(settings.scenes.end(), {"MainScene", "Chapter2", "Chapter4"});
        Restart();
        content->AddFile("assets/Layers.json", {{"type", "LayerData"}, {"Ground", {"Ground"}}});
        content->AddFile("animators/Body.json", player_test::BodyAnimatorJson());
        // The default state is TurnOn, so finding the fader in TurnOff after loading proves that
        // starting code switched it. The complete screen borrows the same controller, since its
        // test asks only whether the animator is enabled.
        content->AddFile("animators/Fader.json", {{"defaultState", "TurnOn"},
                                                  {"states", {{{"name", "TurnOn"}}, {{"name", "TurnOff"}}}}});
        json clips = json::array();
        // The clips are long against the few seconds a test lasts. A channel that stops sounding
        // therefore does so because it was paused, not because its clip ran out.
        for (const char* c : {"Track0", "Track1", "Rain", "Voice"})
            clips.push_back({{"name", c}, {"length", 100}});
        content->AddFile("audio/catalogue.json", {{"clips", clips}});
        content->AddFile("templates/SoundObject.json",
                         {{"name", "SoundObject"},
                          {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}, {{"type", "SoundObject"}}}}});
        content->AddFile("assets/Sounds.json",
                         {{"type", "SoundControllerData"},
                          {"items", {{{"name", "sfx"}, {"soundItems", {{{"name", "Rain"}, {"clips", {"Rain"}}}}}}}}});
        // The scenes a test can move on to are empty, as only the name of the active scene is
        // compared after the change.
        for (const char* s : {"MainScene", "Chapter2", "Chapter4"})
            content->AddFile(std::string("scenes/") + s + ".json", {{"objects", json::array()}});
        // The settings live in this test's own temporary directory, so a chapter or rating stored
        // by one test is not found by the next. The rate test depends on this when it expects no
        // IsRate key at the start.
        Prefs::Open(dir.Path());
    }
    void TearDown() override {
        Prefs::Close();
        // The tests reset the scale themselves, but a failed ASSERT leaves a test early, and a
        // scale left at 0 would freeze the scaled time of whatever runs next.
        Time::SetTimeScale(1);
        PlayerScene::TearDown();
    }

    // Edits the scene description before anything is loaded. References are strings of the form
    // "path#Type", so a field may name a node that is only added further down. Renaming a node
    // means changing each path that runs through it, or the field no longer finds its target.
    static void AddInterface(json& scene, bool canShowAds) {
        // The index depends on the order of the components on the player scene's Canvas: the
        // second one must be the interface manager that receives these fields.
        json& ui = Named(scene, "Canvas")["components"][1];
        ui.update({{"pause", "Canvas/Pause#Pause"},
                   {"pauseIcon", "Canvas/PauseIcon"},
                   {"objective", "Canvas/Objective#Objective"},
                   {"conversation", "Canvas/Conversation#Conversation"},
                   {"itemUiManager", "Canvas/Items#ItemUiManager"},
                   {"complete", "Canvas/Complete#Complete"},
                   {"tutorialDroneControl", "Canvas/DroneTutorial"},
                   {"rate", "Canvas/Rate#Rate"}});
        auto banner = [](const std::string& name, const std::string& type) {
            return Node(name, {{{"type", "RectTransform"}},
                               {{"type", type}, {"txtTrans", "Canvas/" + name + "#RectTransform"}}});
        };
        json& children = Named(scene, "Canvas")["children"];
        // The black cover already exists in the player scene, so its components are replaced here
        // instead of a second node being added under the same name.
        for (json& c : children)
            if (c["name"] == "Black") c["components"] = {{{"type", "Animator"}, {"controller", "Fader"}}};
        children.push_back(Node("Pause", {{{"type", "Pause"}}}, json::array(), false));
        children.push_back(Node("PauseIcon"));
        children.push_back(banner("Objective", "Objective"));
        children.push_back(banner("Conversation", "Conversation"));
        children.push_back(Node("Items", {{{"type", "ItemUiManager"}}}));
        children.push_back(Node("DroneTutorial", json::array(), json::array(), false));
        // The animator starts disabled and the final panel inactive, so the test can tell that the
        // screen itself switches each of them.
        children.push_back(Node("Complete",
                                {{{"type", "Animator"}, {"enabled", false}, {"controller", "Fader"}},
                                 {{"type", "Complete"},
                                  {"animator", "Canvas/Complete#Animator"},
                                  {"popUp", "Canvas/Complete/Final"}}},
                                {Node("Final", json::array(), json::array(), false)}));
        children.push_back(
            Node("Rate",
                 {{{"type", "Rate"},
                   {"popUpTrans", "Canvas/Rate/Panel"},
                   {"m_Continue", "Canvas/Rate/Panel/Continue"},
                   {"m_Maybelater", "Canvas/Rate/Panel/Later"}}},
                 {Node("Panel", json::array(), {Node("Continue"), Node("Later")})}, false));

        // Assigning replaces the player scene's whole audio node, children included. The order of
        // the clips matters: Track0 is the music expected at the start and Track1 the music
        // expected on death.
        Named(scene, "Audio") = Node(
            "Audio",
            {{{"type", "AudioManager"},
              {"musicAudio", "Audio/Music#AudioSource"},
              {"soundController", "Audio/Effects#SoundController"},
              {"conversationAudio", "Audio/Voice#ConversationAudio"},
              {"clips", {"Track0", "Track1"}}}},
            {Source("Music"),
             Source("Effects", {{{"type", "ObjectPool"}},
                                {{"type", "SoundController"}, {"_database", "Sounds"}, {"_defaultTemplate", "SoundObject"}}}),
             Source("Voice", {{{"type", "ConversationAudio"}, {"audioSource", "Audio/Voice#AudioSource"}}})});

        json& game = Named(scene, "Game")["components"];
        game[0]["chapterManager"] = "Game#ChapterManager";
        game.push_back({{"type", "ChapterManager"}, {"reviveManager", "Game#ReviveProbe"}});
        game.push_back({{"type", "ReviveProbe"}, {"pointManager", "Game#PointManager"}});
        // Index 2 goes with the "Revive2" that the revive test expects. The probe also offers
        // "Revive0", so a respawn that took the first handler by mistake would be recorded and
        // fail the comparison.
        game.push_back({{"type", "PointManager"}, {"indexRespawnPoint", 2}});
        scene["objects"].push_back(Node("Ads", {{{"type", "ManagerAds"}, {"canShowAds", canShowAds}}}));
    }

    // Must run before `ui` or `audio` is used, and again for every new case, because both are
    // plain pointers into the scene that was loaded last.
    void LoadInterface(bool canShowAds = false) {
        Load([&](json& scene) { AddInterface(scene, canShowAds); });
        ui = UIManager::ins.Get();
        ASSERT_NE(ui, nullptr);
        audio = game::AudioManager::ins.Get();
        // Something sounds on every channel, so that a pause shows: a looped cue on a pooled
        // effects object, and the voice.
        Sonexa::PlaySoundSettings rain;
        rain.Init();
        rain.name = "Rain";
        rain.isLooped = true;
        ASSERT_TRUE(audio->soundController->Play(rain));
        AudioSource& voice = Channel("Voice");
        voice.SetClip(AudioSystem::Current().FindClip("Voice"));
        voice.loop = true;
        voice.Play();
    }

    AudioSource& Channel(const std::string& name) {
        return *Find("Audio/" + name)->GetComponent<AudioSource>();
    }
    // The effects channel counts as paused when the pooled objects that sound on it are.
    bool EffectsPaused() {
        // Two flags are needed because "all paused" is also true of an empty set. With no pooled
        // clip at all the answer is false, and a single pooled clip still sounding makes it false
        // as well. The channel's own source and pooled sources without a clip are left out, and
        // inactive objects are searched too.
        bool any = false, all = true;
        for (auto& s : Find("Audio/Effects")->GetComponentsInChildren<AudioSource>(true))
            if (s.Get() != &Channel("Effects") && s->Clip()) {
                any = true;
                all = all && s->IsPaused();
            }
        return any && all;
    }
    // Names the paused channels in a fixed order, separated by spaces, so one string comparison
    // covers all three. With the effects and the voice paused and the music playing, the result is
    // "Effects Voice".
    std::string Paused() {
        std::string out;
        for (const char* name : {"Music", "Effects", "Voice"}) {
            const bool paused = std::string(name) == "Effects" ? EffectsPaused() : Channel(name).IsPaused();
            if (paused) out += out.empty() ? name : std::string(" ") + name;
        }
        return out.empty() ? "none" : out;
    }
    std::string MusicTrack() { return Channel("Music").Clip() ? Channel("Music").Clip()->Name() : ""; }
    // Reads the object's own active flag only. A child of a hidden parent still counts as shown
    // here, so tests must ask about the object that is actually switched.
    bool Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
    ReviveProbe& Respawns() { return *Find("Game")->GetComponent<ReviveProbe>(); }

    testing_support::TempDir dir;
    UIManager* ui = nullptr;
    game::AudioManager* audio = nullptr;
};

TEST_F(UIManagerTest, StartingUncoversTheSceneAndTakesTheAudioManager) {
    LoadInterface();
    // The cover object stays active after the start. The scene is uncovered by the animator's
    // state, not by hiding the object.
    EXPECT_TRUE(Shown("Canvas/Black"));
    EXPECT_TRUE(ui->blackSceneAnim->IsInState("TurnOff"));
    EXPECT_EQ(ui->audioManager.Get(), audio);
    EXPECT_EQ(MusicTrack(), "Track0");
    EXPECT_EQ(Paused(), "none");
}

// Every screen that stops time pauses the audio with it, and every one that restarts time resumes it.
TEST_F(UIManagerTest, ScreensSetTimeAndAudioTogether) {
    // Sets up the opposite state directly, without going through a screen. The cases that restart
    // time would otherwise pass on a freshly loaded scene even if their action did nothing.
    auto stopAll = [](UIManager& m) {
        Time::SetTimeScale(0);
        m.audioManager->Pause();
    };
    auto none = [](UIManager&) {};
    struct Case {
        const char* name;
        std::function<void(UIManager&)> before, action;
        float timeScale;
        const char* paused;
        const char* shownPanel;  // nullptr: none to check
        bool panelShown;
    };
    // The drone tutorial is the exception among these screens, as it changes time but leaves the
    // audio alone: opening it pauses no channel, and leaving it from the stopped state keeps all
    // three paused while time runs again. A scale below zero counts as zero, so -3 stops time and
    // pauses everything just as 0 does.
    const Case cases[] = {
        {"pause", none, [](UIManager& m) { m.OnPause(true); }, 0, "Music Effects Voice", "Canvas/Pause",
         true},
        {"resume", stopAll, [](UIManager& m) { m.OnPause(false); }, 1, "none", "Canvas/Pause", false},
        {"scale 0", none, [](UIManager& m) { m.SetScaleTime(0); }, 0, "Music Effects Voice", nullptr, false},
        {"scale 2", stopAll, [](UIManager& m) { m.SetScaleTime(2); }, 2, "none", nullptr, false},
        {"negative scale", none, [](UIManager& m) { m.SetScaleTime(-3); }, 0, "Music Effects Voice", nullptr,
         false},
        {"drone tutorial", none, [](UIManager& m) { m.OnTutorialDroneControl(true); }, 0, "none",
         "Canvas/DroneTutorial", true},
        {"drone tutorial left", stopAll, [](UIManager& m) { m.OnTutorialDroneControl(false); }, 1,
         "Music Effects Voice", "Canvas/DroneTutorial", false},
        {"rate", none, [](UIManager& m) { m.OnRate(true); }, 0, "Music Effects Voice", "Canvas/Rate", true},
        {"rate closed while hidden", stopAll, [](UIManager& m) { m.OnRate(false); }, 1, "none", "Canvas/Rate",
         false},
        {"menu", stopAll, [](UIManager& m) { m.LoadMainScene(); }, 1, "none", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadInterface();
        c.before(*ui);
        c.action(*ui);
        EXPECT_EQ(Time::TimeScale(), c.timeScale);
        EXPECT_EQ(Paused(), c.paused);
        if (c.shownPanel) {
            EXPECT_EQ(Shown(c.shownPanel), c.panelShown);
        }
        Time::SetTimeScale(1);
    }
}

TEST_F(UIManagerTest, ReturningToTheMenuLoadsItAndAsksForAnInterstitial) {
    // Advertisements are switched on here so that the request gets as far as looking for an
    // interstitial. The log line is the evidence, since none is ready to be shown.
    LoadInterface(true);
    ui->LoadMainScene();
    EXPECT_TRUE(log.Contains("no interstitial ready")) << "the facade was asked";
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainScene");
}

TEST_F(UIManagerTest, TheDeathScreenOpensAfterItsDelayWithTheMusicSwitchedAtOnce) {
    // Even a delay of 0 does not open the screen inside the call, only once time has moved on,
    // whereas the music changes before IsDie returns. With 1.25 the screen is still closed at 1.15
    // seconds and open at 1.25.
    for (float delay : {0.0f, 1.25f}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        LoadInterface();
        player->IsDie(delay);
        EXPECT_EQ(MusicTrack(), "Track1");
        EXPECT_TRUE(Channel("Music").IsPlaying());
        EXPECT_FALSE(Shown("Canvas/Dead"));
        if (delay > 0) {
            Seconds(delay - 0.1f);
            EXPECT_FALSE(Shown("Canvas/Dead"));
            EXPECT_EQ(Time::TimeScale(), 1);
        }
        Seconds(0.1f);
        EXPECT_TRUE(Shown("Canvas/Dead"));
        EXPECT_EQ(Time::TimeScale(), 0);
        EXPECT_EQ(Paused(), "Effects Voice") << "the death music keeps playing";
        Time::SetTimeScale(1);
    }
}

// A revive during the delay used to be followed by the death screen stopping the game again.
TEST_F(UIManagerTest, ARevivalDuringTheDelayCancelsTheDeathScreen) {
    LoadInterface();
    player->IsDie(2);
    Seconds(1);
    player->Revive();
    // One second before the revive and two after it make three, a full second past the moment at
    // which the screen would have opened.
    Seconds(2);
    EXPECT_FALSE(Shown("Canvas/Dead"));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Paused(), "none");
}

TEST_F(UIManagerTest, TheReviveButtonRevivesThroughARewardedAdvertisement) {
    struct Case {
        const char* name;
        bool canShowAds;
        bool revived;
    };
    // With advertisements off, the revive is granted at once without one. With them on but none
    // ready, nothing changes: the player stays dead, the screen stays open and time stays stopped.
    for (Case c : {Case{"ads switched off", false, true}, Case{"no advertisement ready", true, false}}) {
        SCOPED_TRACE(c.name);
        LoadInterface(c.canShowAds);
        player->IsDie(0);
        // One frame is needed for the death screen to open, even with no delay.
        Step();
        ASSERT_TRUE(Shown("Canvas/Dead"));

        ui->Revive();
        EXPECT_EQ(player->isDie, !c.revived);
        EXPECT_EQ(Shown("Canvas/Dead"), !c.revived);
        EXPECT_EQ(Time::TimeScale(), c.revived ? 1 : 0);
        EXPECT_EQ(Paused(), c.revived ? "none" : "Effects Voice");
        EXPECT_TRUE(Respawns().handlers.empty()) << "the respawn handler runs later, by name";
        // The handler is invoked by name and runs on the next frame, so the probe is read once
        // before this step and once after it.
        Step();
        EXPECT_EQ(Respawns().handlers,
                  c.revived ? std::vector<std::string>{"Revive2"} : std::vector<std::string>{});
        Time::SetTimeScale(1);
    }
}

TEST_F(UIManagerTest, TheCompleteScreenMovesOnAfterFiveSecondsOrShowsTheFinalPanel) {
    struct Case {
        int chapter;
        const char* scene;
        bool finalPanel;
    };
    // Chapters 1 and 3 lead to the scene of the following number. Chapter 4 has no successor, so
    // the final panel opens, time stops and the loaded scene "Test" stays active.
    for (Case c : {Case{1, "Chapter2", false}, Case{3, "Chapter4", false}, Case{4, "Test", true}}) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        Prefs::SetInt(game::Constant::currentChapter, c.chapter);
        LoadInterface();
        ui->OnComplete();
        Animator& screen = *ui->complete->animator;
        EXPECT_TRUE(screen.Enabled());
        Seconds(4.9f);
        // At 4.9 seconds the stored chapter must be unchanged, which would expose progress saved
        // as soon as the screen opens.
        EXPECT_EQ(Prefs::GetInt(game::Constant::currentChapter), c.chapter) << "nothing before 5 seconds";
        Seconds(0.1f);
        EXPECT_EQ(Shown("Canvas/Complete/Final"), c.finalPanel);
        EXPECT_EQ(Time::TimeScale(), c.finalPanel ? 0 : 1);
        EXPECT_EQ(Paused(), c.finalPanel ? "Music Effects Voice" : "none");
        EXPECT_EQ(screen.Enabled(), !c.finalPanel);
        // A scene change takes a configurable number of frames, so the wait is derived from the
        // setting with two frames to spare. For the last chapter the same wait shows that no load
        // follows the final panel.
        Step(settings.sceneLoadFrames + 2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
        Time::SetTimeScale(1);
    }
}

TEST_F(UIManagerTest, TheRatePopUpOpensUntilTheStorePageWasOpened) {
    LoadInterface();
    EXPECT_FALSE(Prefs::HasKey(game::Constant::IsRate));
    ui->OnRate(true);
    // The fallback of -1 separates a stored 0 from a missing key: merely opening the pop-up must
    // already write the key.
    EXPECT_EQ(Prefs::GetInt(game::Constant::IsRate, -1), 0);
    EXPECT_TRUE(Shown("Canvas/Rate"));
    ui->OnRate(false);
    // Closing shrinks the panel over several frames and hides the object only afterwards, so the
    // check comes after 16 frames and also expects the panel's scale to have reached 0.
    Step(16);
    EXPECT_FALSE(Shown("Canvas/Rate")) << "it hides itself once it has shrunk";
    EXPECT_FLOAT_EQ(Find("Canvas/Rate/Panel")->GetTransform().LocalScale().x, 0);

    // A stored 1 means the pop-up must not open again. Time and audio are checked too, because
    // stopping them without a visible panel would leave the player stuck with nothing to close.
    Prefs::SetInt(game::Constant::IsRate, 1);
    ui->OnRate(true);
    EXPECT_FALSE(Shown("Canvas/Rate"));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Paused(), "none");
}

TEST_F(UIManagerTest, TheWholeDisplayOrOnlyTheControlsAreHidden) {
    struct Case {
        const char* name;
        std::function<void(UIManager&)> hide;
        bool bannersAndCountersHidden;
    };
    // Both calls hide the controls and disable the camera input. Only OnUI also takes away the
    // pause icon, the banners and the item counters.
    const Case cases[] = {
        {"display", [](UIManager& m) { m.OnUI(false); }, true},
        {"controls", [](UIManager& m) { m.OnControl(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadInterface();
        // The line is shown for three seconds and hidden one frame later, so it is still on
        // display when the call comes. If isDisplay turns false, the hiding did it and not the end
        // of the line's time.
        ui->conversation->OnDisplay("CC100", 3.0f, false);
        Step();
        c.hide(*ui);
        EXPECT_FALSE(Shown("Canvas/Controls"));
        EXPECT_FALSE(ui->cameraInputHandle->Enabled());
        for (const char* path :
             {"Canvas/PauseIcon", "Canvas/Conversation", "Canvas/Objective", "Canvas/Items"})
            EXPECT_EQ(Shown(path), !c.bannersAndCountersHidden) << path;
        EXPECT_EQ(ui->conversation->isDisplay, !c.bannersAndCountersHidden)
            << "a hidden line goes with its banner";
    }
}

TEST_F(UIManagerTest, ThePickUpButtonSelectsTheItemUnderTheCrosshair) {
    LoadInterface();
    auto& button = *input->pickUp;
    EXPECT_FALSE(button.GetObject().ActiveSelf()) << "hidden until the crosshair finds an item";
    EXPECT_FALSE(Shown("Canvas/Controls/Walk/Sensor"));
    input->OnPickUp(true);
    EXPECT_TRUE(Shown("Canvas/Controls/Walk/Sensor"));

    Object& thing = Engine().CreateObject("Thing");
    game::Item& item = thing.AddComponent<game::Item>();
    int selected = 0;
    item.success.AddListener([&] { ++selected; });
    button.crosshair = &Engine().CreateObject("Aim").AddComponent<game::Crosshair>();
    // The crosshair's target is set by hand, so the test needs neither a camera nor a ray that
    // hits the item. The button has only to pass the selection on, exactly once.
    button.crosshair->Item = &thing;
    button.PickUpItem();
    EXPECT_EQ(selected, 1);
}

}  // namespace
}  // namespace ui_screens_test
