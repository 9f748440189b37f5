#pragma once
// The player's look camera: the look vector turns its parent horizontally and the camera itself
// vertically within a pitch limit. Scripted sequences also shake it.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Camera;
class AudioListener;
}  // namespace engine

namespace game {

class CameraControl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CameraControl>& t);

    void OnStart() override;

    // One look step from the look vector (x turns, y tilts).
    virtual void CamControl(float x, float y);
    void ShakeCam(engine::Vector3 strength, float duration, int vibrato);
    // Stops the held shake where it stands; the camera keeps the pose it has then.
    void StopShakeCam();
    void LookAt(engine::Vector3 target);

    // The accumulated vertical input. Writing adds, and 0 changes nothing; it is not clamped, so
    // a drag past the pitch limit has to be dragged back before the view moves again.
    float MouseVerticalValue() const { return _mouseVerticalValue; }
    void SetMouseVerticalValue(float value);

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::AudioListener> audioListener;
    float maxVerticalAngle = 0.0f;
    float maxHorizontalAngle = 0.0f;
    float sensitivity = 0.0f;
    float _mouseVerticalValue = 0.0f;
    float tilting = 0.0f;
    float verticalAngle = 0.0f;
    float horizontalAngle = 0.0f;
    engine::TweenHandle mySequence;

protected:
    // The object the look turns horizontally; a look camera always sits under one.
    engine::Transform& TurnedParent() const;
    // Computes verticalAngle from the accumulator and applies it as the camera's own pitch.
    void ApplyPitch();
};

}  // namespace game
