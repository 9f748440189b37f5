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
#include "support/TestData.h"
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
inline json SceneJson() { return testing_support::TestJson("player/scenes/Player.json"); }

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
