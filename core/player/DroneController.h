#pragma once
// The remote-controlled drone's body: a character controller that flies while the controls
// drive it, with its own look camera and engine sound.
#include "platform/Component.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
}  // namespace engine

namespace game {

class CameraControl;
class InputControl;

class DroneController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<DroneController>& t);

    void OnStart() override;
    // Flies where the drone's camera looks, while the controls drive the drone.
    void OnFixedUpdate() override;

    // The drone becomes available: placed at the chapter's start pose, its buttons shown. The
    // controls stay with the walking player.
    void StartEngine();
    // The controls switch to the drone: collider on, engine sound on, flying allowed.
    void StartControl();
    // The controls switch back: collider off, sound off, and the camera levels out.
    void FinishControl();
    void SetRadius(float value);
    void ReSetRadius();
    // For scene events; the argument is not used.
    void SetActiveDrone(bool isActive);

    engine::Ref<CameraControl> cameracontrol;
    engine::Ref<engine::AudioSource> audioSource;
    float speed = 0.0f;
    float currentspeed = 0.0f;
    engine::Ref<engine::CharacterController> characterController;
    bool isActive = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<InputControl> inputControl;
    engine::Vector3 moveDirection;
    engine::Ref<engine::Transform> cameraTransform;
    float radius = 1.2f;
    float max_AngleZ = 20.0f;
    bool canControl = false;
    engine::TweenHandle tween;

private:
    // The engine sound follows the menu's sound switch, like every world source.
    static bool SoundOn();
    engine::Routine LevelOut();
    engine::RoutineHandle levelOut_;
};

}  // namespace game
