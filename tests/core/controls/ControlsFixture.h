#pragma once
// A chapter-like scene for the controls: the on-screen hub with its stick and buttons, the look
// panel, the player with its walking body and camera, the drone with its own, the crosshair and a floor.
// Input goes through the engine's scripted touches on those widgets.
#include <string>

#include <nlohmann/json.hpp>

#include "app/types/AudioTypes.h"
#include "app/types/CoreTypes.h"
#include "app/types/ControlTypes.h"
#include "app/types/PlayerTypes.h"
#include "platform/Prefs.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "app/types/ServiceTypes.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestData.h"
#include "app/types/UiTypes.h"
#include "app/types/WorldTypes.h"

namespace controls_test {

using nlohmann::json;

// Screen layout (1920 x 1080): the look panel is the right half; every control sits on the left.
inline constexpr engine::Vector2 kStickCentre{250, 250};  // the stick is 300 px wide: reach 150
// This point and the next three are the centres of boxes in ControlsCanvas: Jump starts at (500,
// 100) and is 100 wide and high, giving (550, 150). Move a box and its point together.
inline constexpr engine::Vector2 kJump{550, 150};
inline constexpr engine::Vector2 kSprint{550, 300};
// Also the centre of Back, which takes the same place when the drone panel is showing.
inline constexpr engine::Vector2 kDrone{700, 150};
inline constexpr engine::Vector2 kPickUp{850, 150};
// The look panel spans x from 960 to 1920, so a drag from here has at least 440 px to either side.
inline constexpr engine::Vector2 kLook{1400, 500};

// Camera() writes this into both cameras, so an expected turn can be worked out from it.
inline constexpr float kSensitivity = 0.5f;
inline constexpr float kMaxPitch = 85.0f;
inline constexpr float kGain = 2.0f;  // the look panel's default gain on the pointer delta

class ControlsFixture : public testing_support::EngineFixture {
protected:
    // The order matters: types come before the base SetUp, and the settings change before Restart,
    // so that the new execution order takes effect.
    void SetUp() override {
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterTweenTypes();
        engine::RegisterUiTypes();
        game::RegisterCoreTypes();
        game::RegisterWorldTypes();
        game::RegisterAudioTypes();
        game::RegisterServiceTypes();
        game::RegisterUiTypes();
        game::RegisterPlayerTypes();
        // Until the core registration lists the controls.
        game::RegisterControlTypes();
        EngineFixture::SetUp();
        // The look panel must settle its vector (a resting finger zeroes it) before the camera
        // manager uses it, or a resting finger turns the view one frame too many.
        settings.executionOrder["CameraInputHandle"] = -10;
        Restart();
        engine::Prefs::Open(dir.Path());
        // GameManager asks for this file as Layers in Scene(). Crosshair covers Item as well as
        // Default, while Ground is Default alone.
        content->AddFile("assets/Layers.json",
                         {{"type", "LayerData"}, {"Ground", {"Default"}}, {"Crosshair", {"Default", "Item"}}});
        // The clip names link the files: click is used by the Sounds table below, and theme by the
        // AudioManager in Scene().
        content->AddFile("audio/catalogue.json",
                         {{"clips", {{{"name", "click"}, {"length", 0.1}}, {{"name", "theme"}, {"length", 60}}}}});
        content->AddFile("templates/SoundObject.json",
                         {{"name", "SoundObject"},
                          {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}, {{"type", "SoundObject"}}}}});
        // SoundController in Scene() names this file as its _database and the template above as
        // its _defaultTemplate.
        content->AddFile("assets/Sounds.json",
                         {{"type", "SoundControllerData"},
                          {"items", {{{"name", "UI"}, {"soundItems", {{{"name", "click"}, {"clips", {"click"}}}}}}}}});
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Prefs::Close();
    }

    // The whole scene (controls/scenes/Controls.json), with `extra` root objects (items, walls)
    // added after the rest.
    static json Scene(json extra = json::array(), bool adsOn = false) {
        json scene = testing_support::TestJson("controls/scenes/Controls.json");
        for (json& o : scene["objects"])
            if (o["name"] == "Ads") o["components"][0]["canShowAds"] = adsOn;
        for (auto& o : extra) scene["objects"].push_back(o);
        return scene;
    }

    // Loads the scene and lets every start run.
    [[nodiscard]] bool Load(json extra = json::array(), bool adsOn = false) {
        // ADD_FAILURE does not end the test, so the caller has to act on the false result, for
        // example with ASSERT_TRUE(Load()).
        if (!LoadScene(Scene(std::move(extra), adsOn))) {
            ADD_FAILURE() << log.Dump();
            return false;
        }
        Step();
        return true;
    }

    engine::ScriptedInput& In() { return engine::Input::Script(); }
    // A press and a lift on a widget, a frame each.
    void Tap(engine::Vector2 at, int finger = 0) {
        // Another finger number lets a tap happen while the first finger rests elsewhere, such as
        // on the stick.
        In().Tap(finger, at);
        Step(2);
    }
    // "click" sounds started since the scene loaded.
    int Clicks() {
        // Play and PlayOneShot both count as a start; other events and other clips are passed
        // over.
        int n = 0;
        for (const auto& e : engine::AudioSystem::Current().Trace().Entries())
            if ((e.event == engine::AudioEvent::Play || e.event == engine::AudioEvent::PlayOneShot) && e.clip == "click") ++n;
        return n;
    }
    // A missing object reads as hidden, so a misspelt path gives the same answer as a hidden
    // widget.
    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }

    // Being a member, it is still there when TearDown closes the preferences.
    testing_support::TempDir dir;
};

}  // namespace controls_test
