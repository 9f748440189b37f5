#include "core/player/DroneController.h"

#include "audio/AudioManager.h"
#include "core/controls/CameraControl.h"
#include "core/controls/InputControl.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "ui/UIManager.h"

namespace game {

using engine::Quaternion;

void DroneController::Describe(engine::TypeBuilder<DroneController>& t) {
    t.Field("cameracontrol", &DroneController::cameracontrol)
        .Field("audioSource", &DroneController::audioSource)
        .Field("speed", &DroneController::speed)
        .Field("currentspeed", &DroneController::currentspeed)
        .Field("characterController", &DroneController::characterController)
        .Field("isActive", &DroneController::isActive)
        .Field("animator", &DroneController::animator)
        .Field("inputControl", &DroneController::inputControl)
        .Field("moveDirection", &DroneController::moveDirection)
        .Field("cameraTransform", &DroneController::cameraTransform)
        .Field("radius", &DroneController::radius)
        .Field("max_AngleZ", &DroneController::max_AngleZ)
        .Field("canControl", &DroneController::canControl)
        .Method("StartControl", &DroneController::StartControl)
        .Method("FinishControl", &DroneController::FinishControl)
        .Method("SetRadius", &DroneController::SetRadius)
        .Method("ReSetRadius", &DroneController::ReSetRadius);
}

void DroneController::OnStart() {
    inputControl = UIManager::ins->inputControl;
    cameraTransform = &cameracontrol->GetTransform();
    characterController->radius = radius;
}

void DroneController::StartControl() {
    characterController->SetEnabled(true);
    // The drone's own source follows the menu's sound switch like every world source.
    if (AudioManager::ins && AudioManager::ins->canPlaySound) {
        audioSource->loop = true;
        audioSource->Play();
    }
    canControl = true;
}

void DroneController::FinishControl() {
    characterController->SetEnabled(false);
    audioSource->Stop();
    StartRoutine(LevelOut());
    canControl = false;
}

void DroneController::SetRadius(float value) { characterController->radius = value; }

void DroneController::ReSetRadius() { characterController->radius = radius; }

engine::Routine DroneController::LevelOut() {
    engine::Ref<engine::Transform> camera = &cameracontrol->GetTransform();
    const Quaternion target = Quaternion::Euler(0, camera->EulerAngles().y, 0);
    float elapsed = 0;
    while (elapsed < 1.0f) {
        elapsed += engine::Time::DeltaTime();
        camera->SetLocalRotation(Quaternion::Lerp(camera->LocalRotation(), target, elapsed));
        co_await engine::NextFrame();
    }
}

}  // namespace game
