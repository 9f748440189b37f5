/*
 * Builds, as JSON, the scene that control tests run in, and gives them touches to drive it. SetUp
 * registers the types, writes the content files and opens a temporary preference store; a test
 * then calls Load, which puts the scene together from the builder functions and runs the first
 * frame. Objects refer to each other by path, so renaming one means changing the strings that name
 * it. Taps go to fixed screen points, which have to stay inside the widgets' boxes.
 */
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

    // A widget whose rectangle is (x, y, w, h) inside its parent's, by its bottom-left corner.
    static json Box(const std::string& name, float x, float y, float w, float h, json components = json::array(),
                    json children = json::array()) {
        // With anchors and pivot at (0, 0), anchoredPosition is simply the offset of the
        // lower-left corner from the parent's lower-left corner.
        json rect = {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                     {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
        // The rectangle goes in front of the given components, so it comes before whatever relies
        // on it.
        components.insert(components.begin(), rect);
        return {{"name", name}, {"components", components}, {"children", children}};
    }
    // A panel of screen size at (0, 0) adds no offset, so boxes nested in it keep screen
    // coordinates: Stick at (100, 100), 300 wide and high, has its centre at (250, 250).
    static json Full(const std::string& name, json components = json::array(), json children = json::array()) {
        return Box(name, 0, 0, 1920, 1080, std::move(components), std::move(children));
    }
    static json Call(const std::string& target, const std::string& method) {
        return {{"target", target}, {"method", method}};
    }
    // A separate overload, so that a call without an argument has no arg key at all.
    template <class A>
    static json Call(const std::string& target, const std::string& method, A arg) {
        return {{"target", target}, {"method", method}, {"arg", arg}};
    }
    // json::array is written out because braces around a single value can be taken for that value
    // instead of a list of one.
    static json ButtonOn(json onClick) {
        return json::array({{{"type", "Image"}}, {{"type", "Button"}, {"onClick", json::array({std::move(onClick)})}}});
    }

    // The part before # is the object's path, the part after it the component's type.
    static constexpr const char* kHub = "Canvas/Controls#InputControl";

    // The controls end at x = 900 or below (PickUp is 800 + 100), short of the look panel at 960,
    // so a touch on a control does not also land on the look panel.
    static json ControlsCanvas() {
        json stickHandle = {{"name", "Handle"},
                            {"components", {{{"type", "RectTransform"}, {"sizeDelta", {60, 60}}}, {{"type", "Image"}}}}};
        json stick = Box("Stick", 100, 100, 300, 300,
                         {{{"type", "Image"}},
                          {{"type", "FixedJoystick"}, {"handle", "Canvas/Controls/PlayerPanel/Stick/Handle"}}},
                         {stickHandle});
        // Jump needs both edges of a touch, so it uses an EventTrigger: true on the press, false
        // on the lift. The plain buttons make one call per click.
        json jump = Box("Jump", 500, 100, 100, 100,
                        {{{"type", "Image"}},
                         {{"type", "EventTrigger"},
                          {"pointerDown", {Call(kHub, "OnJump", true)}},
                          {"pointerUp", {Call(kHub, "OnJump", false)}}}});
        json sprint = Box("Sprint", 500, 250, 100, 100, ButtonOn(Call(kHub, "OnSprint")));
        json drone = Box("Drone", 650, 100, 100, 100, ButtonOn(Call(kHub, "OnDrone", true)));
        json teleport = Box("Teleport", 650, 250, 100, 100, {{{"type", "Image"}}, {{"type", "Teleport"}}});
        // The button calls the PickUp component on its own object. CrosshairSensor points to the
        // Sensor object under the canvas, which starts inactive.
        json pickUp = Box("PickUp", 800, 100, 100, 100,
                          {{{"type", "Image"}},
                           {{"type", "Button"},
                            {"onClick", {Call("Canvas/Controls/PlayerPanel/PickUp#PickUp", "PickUpItem")}}},
                           {{"type", "PickUp"}, {"CrosshairSensor", "Canvas/Sensor"}}});
        json playerPanel = Full("PlayerPanel", json::array(), {stick, jump, sprint, drone, teleport, pickUp});
        // Back lies exactly where Drone does, in the panel that starts hidden. A tap at kDrone
        // therefore sends OnDrone(true) while the player panel shows and OnDrone(false) while the
        // drone panel does.
        json back = Box("Back", 650, 100, 100, 100, ButtonOn(Call(kHub, "OnDrone", false)));
        json dronePanel = Full("DronePanel", json::array(), {back});
        dronePanel["active"] = false;
        // raycastTarget is off so that the picture takes no touches once it is shown.
        json countdown = Box("Countdown", 500, 400, 100, 100, {{{"type", "Image"}, {"raycastTarget", false}}});
        countdown["active"] = false;
        // The entries name objects of this canvas or components on them, apart from the player,
        // which is a root object.
        json hub = {{"type", "InputControl"},
                    {"player", "Player#Player"},
                    {"joystick", "Canvas/Controls/PlayerPanel/Stick#FixedJoystick"},
                    {"drone", "Canvas/Controls/PlayerPanel/Drone"},
                    {"sprint", "Canvas/Controls/PlayerPanel/Sprint"},
                    {"jump", "Canvas/Controls/PlayerPanel/Jump"},
                    {"pickUp", "Canvas/Controls/PlayerPanel/PickUp#PickUp"},
                    {"teleport", "Canvas/Controls/PlayerPanel/Teleport#Teleport"},
                    {"DissableSprint", "Canvas/Controls/Countdown#Image"},
                    {"sprintFx", "Canvas/Controls/SprintFx"},
                    {"playerControl", "Canvas/Controls/PlayerPanel"},
                    {"droneControl", "Canvas/Controls/DronePanel"}};
        json controls =
            Full("Controls", {hub}, {playerPanel, dronePanel, countdown, {{"name", "SprintFx"}, {"active", false}}});
        json look = Box("Look", 960, 0, 960, 1080, {{{"type", "Graphic"}}, {{"type", "CameraInputHandle"}}});
        return {{"name", "Canvas"},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                {"children", {look, controls, {{"name", "Sensor"}, {"active", false}}}}};
    }

    // The on flag switches the camera and its listener, not the control component. The body's pair
    // starts on and the drone's off, which leaves one view and one listener at load.
    static json Camera(const std::string& path, const std::string& type, float maxPitch, bool on) {
        return json::array({{{"type", "Camera"}, {"enabled", on}},
                            {{"type", "AudioListener"}, {"enabled", on}},
                            {{"type", type},
                             {"m_camera", path},
                             {"audioListener", path},
                             {"sensitivity", kSensitivity},
                             {"maxVerticalAngle", maxPitch}}});
    }

    // The walking body is a root object of its own: the ground probe re-parents it to whatever
    // platform it stands on, and back to the root.
    static json BodyObject() {
        // The body starts 0.05 above the floor, whose top is at y = 0. The centre at (0, 1, 0)
        // raises the collision shape above the object's origin.
        return {{"name", "Body"},
                {"position", {0, 0.05, 0}},
                {"components",
                 {{{"type", "CharacterController"}, {"center", {0, 1, 0}}},
                  {{"type", "Animator"}},
                  {{"type", "PlayerSfx"}},
                  {{"type", "PlayerController"},
                   {"characterController", "Body"},
                   {"inputControl", kHub},
                   {"cameracontrol", "Body/Eye#CameraControl"},
                   {"playerSfx", "Body"},
                   {"animator", "Body"}}}},
                {"children", {{{"name", "Eye"}, {"components", Camera("Body/Eye", "CameraControl", 60, true)}}}}};
    }

    // Player has no CharacterController of its own; it refers to the separate root objects Body
    // and Drone.
    static json PlayerObject() {
        return {{"name", "Player"},
                {"components",
                 {{{"type", "PlayerItem"}, {"handTransforms", "Player/Hands"}},
                  {{"type", "Player"},
                   {"playerController", "Body"},
                   {"droneController", "Drone"},
                   {"playerItem", "Player"}}}},
                {"children", {{{"name", "Hands"}}}}};
    }

    // The drone waits 20 units to the side of the body with its CharacterController off, and its
    // eye's camera and listener are off too.
    static json DroneObject() {
        return {{"name", "Drone"},
                {"position", {20, 2, 0}},
                {"components",
                 {{{"type", "CharacterController"}, {"enabled", false}, {"height", 0.5}, {"radius", 0.3}},
                  {{"type", "AudioSource"}},
                  {{"type", "Animator"}},
                  {{"type", "DroneController"},
                   {"cameracontrol", "Drone/Eye#CameraDroneControl"},
                   {"audioSource", "Drone"},
                   {"characterController", "Drone"},
                   {"animator", "Drone"},
                   {"speed", 4}}}},
                {"children",
                 {{{"name", "Eye"}, {"components", Camera("Drone/Eye", "CameraDroneControl", 30, false)}}}}};
    }

    // The whole scene, with `extra` root objects (items, walls) added after the rest.
    static json Scene(json extra = json::array(), bool adsOn = false) {
        json objects = {
            // Made before the look panel, which still updates first (execution order).
            {{"name", "Game"},
             {"components",
              {{{"type", "GameManager"},
                {"layerData", "Layers"},
                {"cameraController", "Game"},
                {"itemManager", "Game"}},
               {{"type", "ItemManager"}},
               {{"type", "CameraControllerManager"},
                {"cameraControl", "Body/Eye#CameraControl"},
                {"m_cameraInputHandle", "Canvas/Look"}}}}},
            {{"name", "Ads"}, {"components", {{{"type", "ManagerAds"}, {"canShowAds", adsOn}}}}},
            {{"name", "Audio"},
             {"components",
              {{{"type", "AudioSource"}},
               {{"type", "ObjectPool"}},
               {{"type", "SoundController"}, {"_database", "Sounds"}, {"_defaultTemplate", "SoundObject"}},
               {{"type", "AudioManager"},
                {"soundController", "Audio"},
                {"musicAudio", "Audio/Music"},
                {"clips", {"theme"}}}}},
             {"children", {{{"name", "Music"}, {"components", {{{"type", "AudioSource"}}}}}}}},
            ControlsCanvas(),
            {{"name", "UI"},
             {"components",
              {{{"type", "UIManager"},
                {"inputControl", kHub},
                {"cameraInputHandle", "Canvas/Look"},
                {"blackSceneAnim", "UI/Black"}}}},
             {"children", {{{"name", "Black"}, {"components", {{{"type", "Animator"}}}}}}}},
            PlayerObject(),
            BodyObject(),
            DroneObject(),
            {{"name", "Crosshair"},
             {"components", {{{"type", "Crosshair"}, {"_camera", "Body/Eye"}, {"maxdis", 10}}}}},
            {{"name", "Floor"},
             {"position", {0, -0.5, 0}},
             {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}}}}},
        };
        // Appended last, so the fixed objects keep their order and come before the extras.
        for (auto& o : extra) objects.push_back(o);
        return {{"objects", objects}};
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
