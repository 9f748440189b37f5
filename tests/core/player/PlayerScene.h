/*
 * Describes a playable world as JSON and gives tests a fixture that loads it and plays it through
 * its real components. SetUp registers the component types, restarts the engine with the layers
 * and tags the scene names, and adds its asset files and preferences. Load then takes BaseScene,
 * applies the test's edit, loads the result, runs one frame and fills the pointers that the
 * helpers use, so it has to come before any of them. Objects refer to each other by path, with
 * "#Type" for a component, so renaming an object means changing each path that leads to it.
 */
#pragma once
// A small chapter scene around the player: a floor, a ledge, a moving platform and an item, the walking
// body with its camera and hands, a parked drone, the controls with their stick, the look
// cameras, the interface with its death screen and an audio manager. Body and player are one
// object here; RigPlayerScene builds the same world on the shipped chapter rig instead.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/types/AudioTypes.h"
#include "common/Constant.h"
#include "app/types/CoreTypes.h"
#include "core/GameManager.h"
#include "core/controls/CameraControl.h"
#include "core/controls/CameraControllerManager.h"
#include "app/types/ControlTypes.h"
#include "core/controls/FixedJoystick.h"
#include "core/controls/InputControl.h"
#include "core/player/DroneController.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "core/player/PlayerItem.h"
#include "app/types/PlayerTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/Prefs.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "app/types/UiTypes.h"
#include "app/types/WorldTypes.h"

namespace player_test {

using nlohmann::json;

// Scene JSON holds a vector as an array of three numbers in the order x, y, z.
inline json Vec(engine::Vector3 v) { return {v.x, v.y, v.z}; }

// The root object `name` of a scene's JSON.
inline json& Named(json& scene, const std::string& name) {
    // Only root objects are searched and the first match wins. The result refers into the scene,
    // so edits made through it take effect in place, but adding or erasing root objects can
    // invalidate it.
    for (json& o : scene["objects"])
        if (o["name"] == name) return o;
    // Failing here is clearer than an edit that quietly goes to an object the scene does not have.
    throw std::out_of_range("no root object " + name);
}

// Ground top at y = 0 everywhere; the ledge's top is at y = 4 over z in [48, 52]; the platform's
// top is at y = 0.5 around x = -20.
inline json SceneJson() {
    // The box is centred on its position, so its top is y plus half its height: the platform's is
    // -0.25 + 0.75 = 0.5. The layer is the one the Layers asset lists as ground, which lets the
    // body stand on it.
    auto box = [](const std::string& name, engine::Vector3 pos, engine::Vector3 size, const std::string& tag) {
        return json{{"name", name},
                    {"tag", tag},
                    {"layer", "Ground"},
                    {"position", Vec(pos)},
                    {"components", {{{"type", "BoxCollider"}, {"size", Vec(size)}}}}};
    };
    // The list is taken by value and the RectTransform goes in last, so a component passed in
    // keeps index 0. With no argument the result is a bare named object that others can point to.
    auto button = [](const std::string& name, json components = json::array()) {
        components.push_back({{"type", "RectTransform"}});
        return json{{"name", name}, {"components", components}};
    };
    // Builds a child named Camera whose control component points to the camera and listener on the
    // same object. The path is made from the owner's name alone, so the owner must be a root
    // object. `on` switches camera and listener together; the player's start on and the drone's
    // off, so a scene begins with one view and one pair of ears.
    auto camera = [](const std::string& owner, const std::string& type, engine::Vector3 pos, bool on) {
        const std::string path = owner + "/Camera";
        return json{{"name", "Camera"},
                    {"position", Vec(pos)},
                    {"components",
                     {{{"type", type},
                       {"m_camera", path + "#Camera"},
                       {"audioListener", path + "#AudioListener"},
                       {"sensitivity", 1}},
                      {{"type", "Camera"}, {"enabled", on}},
                      {{"type", "AudioListener"}, {"enabled", on}}}}};
    };
    // The collider is 2 high and centred at y = 1, so its bottom is at the object's origin and a
    // body placed at y = 0 stands on the floor. The held items and the swim effect start inactive,
    // so finding one active means that something switched it on. The camera sits at 2.5, level
    // with the crate.
    json player = {
        {"name", "Player"},
        {"layer", "PlayerBody"},
        {"components",
         {{{"type", "Player"},
           {"playerController", "Player#PlayerController"},
           {"droneController", "Drone#DroneController"},
           {"playerItem", "Player#PlayerItem"}},
          {{"type", "PlayerController"},
           {"characterController", "Player#CharacterController"},
           {"inputControl", "Canvas/Controls#InputControl"},
           {"cameracontrol", "Player/Camera#CameraControl"},
           {"playerSfx", "Player#PlayerSfx"},
           {"animator", "Player#Animator"},
           {"fxSwim", "Player/FxSwim"}},
          {{"type", "CharacterController"}, {"center", {0, 1, 0}}, {"height", 2}, {"radius", 0.5}},
          {{"type", "Animator"}, {"controller", "Body"}},
          {{"type", "PlayerSfx"}},
          {{"type", "PlayerItem"},
           {"items", {"Player/Hands/Remote", "Player/Hands/Flour"}},
           {"handTransforms", "Player/Hands"}}}},
        {"children",
         {camera("Player", "CameraControl", {0, 2.5f, 0}, true),
          {{"name", "Hands"},
           {"children", {{{"name", "Remote"}, {"active", false}}, {{"name", "Flour"}, {"active", false}}}}},
          {{"name", "FxSwim"}, {"active", false}}}}};
    // The drone starts parked: its collider is disabled, its camera is off and its sound does not
    // play by itself. A test that expects it to fly has to hand it the controls first.
    json drone = {{"name", "Drone"},
                  {"layer", "PlayerBody"},
                  {"position", {10, 3, 0}},
                  {"components",
                   {{{"type", "DroneController"},
                     {"cameracontrol", "Drone/Camera#CameraDroneControl"},
                     {"audioSource", "Drone#AudioSource"},
                     {"characterController", "Drone#CharacterController"},
                     {"speed", 4}},
                    {{"type", "CharacterController"}, {"enabled", false}, {"radius", 0.3}, {"height", 0.6}},
                    {{"type", "AudioSource"}, {"playOnAwake", false}}}},
                  {"children", {camera("Drone", "CameraDroneControl", {0, 0, 0}, false)}}};
    // The children are found by path from the input control and the pick-up button, so their names
    // matter more than their order. Sensor is a plain object that the pick-up button refers to,
    // and Countdown carries the image used for the sprint.
    json walk = {{"name", "Walk"},
                 {"components", {{{"type", "RectTransform"}}}},
                 {"children",
                  {button("Drone"), button("Jump"), button("Teleport", {{{"type", "Teleport"}}}),
                   button("PickUp", {{{"type", "PickUp"}, {"CrosshairSensor", "Canvas/Controls/Walk/Sensor"}}}),
                   button("Sensor"), button("Countdown", {{{"type", "Image"}}})}}};
    // The walking panel is active and the flying panel is not, which matches a scene that starts
    // with the player in control. The stick is 200 by 200, so a finger 100 units from its centre,
    // before any canvas scaling, is a full push.
    json controls = {{"name", "Controls"},
                     {"components",
                      {{{"type", "RectTransform"}},
                       {{"type", "InputControl"},
                        {"player", "Player#Player"},
                        {"joystick", "Canvas/Controls/Stick#FixedJoystick"},
                        {"drone", "Canvas/Controls/Walk/Drone"},
                        {"jump", "Canvas/Controls/Walk/Jump"},
                        {"teleport", "Canvas/Controls/Walk/Teleport#Teleport"},
                        {"pickUp", "Canvas/Controls/Walk/PickUp#PickUp"},
                        {"DissableSprint", "Canvas/Controls/Walk/Countdown#Image"},
                        {"sprintFx", "Canvas/Controls/SprintFx"},
                        {"playerControl", "Canvas/Controls/Walk"},
                        {"droneControl", "Canvas/Controls/Fly"}}}},
                     {"children",
                      {walk,
                       {{"name", "Fly"}, {"active", false}, {"components", {{{"type", "RectTransform"}}}}},
                       {{"name", "SprintFx"}, {"active", false}},
                       {{"name", "Stick"},
                        {"components",
                         {{{"type", "RectTransform"}, {"anchoredPosition", {-600, -300}}, {"sizeDelta", {200, 200}}},
                          {{"type", "FixedJoystick"}}}}}}}};
    // The death screen starts inactive. The crosshair reaches 10 units, so the crate 5 units ahead
    // is within range, while an item placed farther off than that would not be picked up.
    json canvas = {
        {"name", "Canvas"},
        {"components",
         {{{"type", "Canvas"}},
          {{"type", "UIManager"},
           {"inputControl", "Canvas/Controls#InputControl"},
           {"cameraInputHandle", "Canvas/Look#CameraInputHandle"},
           {"deadUI", "Canvas/Dead"},
           {"blackSceneAnim", "Canvas/Black#Animator"}}}},
        {"children",
         {controls,
          {{"name", "Look"}, {"components", {{{"type", "RectTransform"}}, {{"type", "CameraInputHandle"}}}}},
          {{"name", "Dead"}, {"active", false}},
          {{"name", "Crosshair"},
           {"components", {{{"type", "Crosshair"}, {"_camera", "Player/Camera#Camera"}, {"maxdis", 10}}}}},
          {{"name", "Black"}, {"components", {{{"type", "Animator"}, {"controller", "Fader"}}}}}}}};
    // Objects may name others that come later in the list, and player and canvas name each other,
    // so no order could put each target before its users. The pad under Points is where a teleport
    // is expected to end. The crate has its collider on a child in the Item layer, one of the two
    // layers the crosshair looks for.
    return {{"objects",
             {{{"name", "Game"},
               {"components",
                {{{"type", "GameManager"},
                  {"layerData", "Layers"},
                  {"cameraController", "Cameras#CameraControllerManager"},
                  {"chapterManager", "Chapter#ChapterManager"}}}}},
              {{"name", "Chapter"}, {"components", {{{"type", "ChapterManager"}, {"pointManager", "Points#PointManager"}}}}},
              {{"name", "Points"},
               {"components", {{{"type", "PointManager"}, {"teleportPoint", {"Points/Pad"}}}}},
               {"children", {{{"name", "Pad"}, {"position", {30, 2, 30}}, {"rotation", {0, 90, 0}}}}}},
              {{"name", "Audio"}, {"components", {{{"type", "AudioManager"}}}}},
              {{"name", "Cameras"},
               {"components",
                {{{"type", "CameraControllerManager"},
                  {"cameraControl", "Player/Camera#CameraControl"},
                  {"m_cameraInputHandle", "Canvas/Look#CameraInputHandle"}}}}},
              box("Floor", {0, -0.5f, 0}, {200, 1, 200}, "Untagged"),
              box("Ledge", {0, 2, 50}, {4, 4, 4}, "Untagged"),
              box("Platform", {-20, -0.25f, 0}, {4, 1.5f, 4}, "Platform"),
              // An item at eye height ahead of the player's start.
              {{"name", "Crate"},
               {"position", {0, 2.5, 5}},
               {"components", {{{"type", "Item"}}}},
               {"children",
                {{{"name", "Shape"}, {"layer", "Item"}, {"components", {{{"type", "BoxCollider"}}}}}}}},
              player, drone, canvas}}};
}

// The body's animator: the parameters and the state the player drives.
inline json BodyAnimatorJson() {
    // The states have no transitions, so setting a parameter changes nothing but its own value,
    // and tests can read back exactly what the body wrote.
    return {{"parameters",
             {{{"name", "Forward"}, {"type", "float"}},
              {{"name", "OnGround"}, {"type", "bool"}},
              {{"name", "IsDie"}, {"type", "bool"}}}},
            {"defaultState", "Idle"},
            {"states", {{{"name", "Idle"}, {"loop", true}}, {{"name", "OnGround"}, {"loop", true}}}}};
}

inline json FaderJson() {
    // The fader rests in TurnOff, and neither of its states loops.
    return {{"defaultState", "TurnOff"}, {"states", {{{"name", "TurnOff"}}, {{"name", "TurnOn"}}}}};
}

// Base fixture for the player suites. A suite that needs another world overrides BaseScene, while
// a test that needs a small change passes an edit to Load.
class PlayerScene : public testing_support::EngineFixture {
protected:
    // One frame of exactly one physics step.
    static constexpr float kStepDt = 0.02f;

    void SetUp() override {
        // The types are registered before the engine fixture is set up, so their names are known
        // by the time any scene JSON is read.
        engine::RegisterPhysicsTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        engine::RegisterTweenTypes();
        engine::RegisterUiTypes();
        game::RegisterCoreTypes();
        game::RegisterControlTypes();
        game::RegisterAudioTypes();
        game::RegisterUiTypes();
        game::RegisterWorldTypes();
        game::RegisterPlayerTypes();
        EngineFixture::SetUp();
        // These names are used by the scene's objects. They are entered before the restart so that
        // the engine comes up with them; the ground boxes and the platform's tag depend on it.
        settings.layers[9] = "Ground";
        settings.layers[10] = "PlayerBody";
        settings.tags.push_back("Platform");
        Restart();
        // The game manager refers to this asset by its file name without the ending. Ground is in
        // the crosshair's list beside Item, so the crosshair can hit the ground as well as an
        // item.
        content->AddFile("assets/Layers.json", {{"type", "LayerData"}, {"Ground", {"Ground"}}, {"Crosshair", {"Item", "Ground"}}});
        content->AddFile("animators/Body.json", BodyAnimatorJson());
        content->AddFile("animators/Fader.json", FaderJson());
        // Sound and music off: the scene's audio manager has no sources or cue controller.
        engine::Prefs::Open(prefsDir.Path());
        engine::Prefs::SetInt(game::Constant::isSound, 0);
        engine::Prefs::SetInt(game::Constant::isMusic, 0);
    }

    void TearDown() override {
        // The preferences are closed here, while their folder still exists; the folder object is
        // destroyed with the fixture, after this method.
        engine::Prefs::Close();
        EngineFixture::TearDown();
    }

    // The scene before a suite's edits.
    virtual json BaseScene() const { return SceneJson(); }

    // Loads the scene (after `edit` changes its JSON) and runs the first frame, so that every
    // component has started.
    template <class Edit>
    void Load(Edit&& edit) {
        // Each load starts from a newly built scene, so an edit made for one load does not leak
        // into the next.
        json scene = BaseScene();
        edit(scene);
        ASSERT_TRUE(LoadScene(scene)) << log.Dump();
        // Components start during this frame, so a test begins 0.02 s into the scene and not at
        // its very start.
        Step(1, kStepDt);
        // Just the player is looked up globally; body, drone and input are reached through its
        // references. A broken path in the JSON therefore tends to show up here and not halfway
        // through a test.
        player = game::Player::ins.Get();
        ASSERT_NE(player, nullptr);
        body = player->playerController.Get();
        drone = player->droneController.Get();
        input = player->inputControl.Get();
        ASSERT_NE(input, nullptr) << log.Dump();
        // A scene that loads but logs errors fails the test as well, so an edit has to leave the
        // scene valid.
        EXPECT_FALSE(log.HasErrors()) << log.Dump();
    }
    void Load() {
        Load([](json&) {});
    }

    // Adding 0.5 rounds to the nearest step, because the division may come out just below a whole
    // number and would then lose one. For example, 10.1 s at 0.02 s gives 505 steps, and 0 s gives
    // none.
    void Seconds(float s, float dt = kStepDt) { Step(static_cast<int>(s / dt + 0.5f), dt); }

    // Holds the stick at (vertical, horizontal), as a finger on it would. The body reads it in
    // the next frame update, so the physics step of that same frame still has the old input.
    void PushStick(float vertical, float horizontal) {
        auto& stick = *input->joystick;
        // Measured on the screen at each push, so the finger position stays right when the canvas
        // scales or moves the stick.
        const engine::Rect r = stick.GetComponent<engine::RectTransform>()->ScreenRect();
        engine::PointerEventData e;
        e.pointerId = 1;
        // Scales each axis by half the stick's size: with a width of 200, a horizontal value of 1
        // lands 100 right of the centre and -0.5 lands 50 left of it.
        e.position = r.Center() + engine::Vector2{horizontal * r.Size().x * 0.5f, vertical * r.Size().y * 0.5f};
        // The press and the drag use the same position, so the stick goes straight to its final
        // value with nothing in between.
        stick.OnPointerDown(e);
        stick.OnDrag(e);
    }
    void ReleaseStick() {
        engine::PointerEventData e;
        // The same id as in PushStick, so the release belongs to the finger that is holding the
        // stick.
        e.pointerId = 1;
        input->joystick->OnPointerUp(e);
    }

    // The look step turns the body every frame; without it only movement changes the body's pose.
    void StopLook() { Cameras().cancontrol = false; }

    // These shortcuts follow the pointers set by Load, so they cannot be used before it, and a
    // reference from them should not be kept across another load.
    engine::Transform& BodyTransform() { return body->GetTransform(); }
    engine::Transform& Camera() { return body->cameracontrol->GetTransform(); }
    // Looked up by name on each call, so it needs a root object called Platform in the loaded
    // scene.
    engine::Transform& PlatformTransform() { return Find("Platform")->GetTransform(); }
    engine::CharacterController& BodyCollider() { return *body->characterController; }
    engine::Animator& BodyAnimator() { return *body->animator; }
    // Goes through the global game manager and not the player, so it depends on the manager's
    // camera reference being set in the scene.
    game::CameraControllerManager& Cameras() { return *game::GameManager::ins->cameraController; }

    // These four point to components that the scene owns. They are null until the first Load and
    // are replaced by the next one, so a test that reloads must read them again.
    game::Player* player = nullptr;
    game::PlayerController* body = nullptr;
    game::DroneController* drone = nullptr;
    game::InputControl* input = nullptr;
    // Held as a member so that the folder lasts for the whole test, including any engine restarts
    // in between.
    testing_support::TempDir prefsDir;
};

}  // namespace player_test
