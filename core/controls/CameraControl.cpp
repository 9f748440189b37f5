/*
 * Turns look input into two rotations: yaw goes to the parent, pitch to the camera's own
 * transform. Vertical input gathers in an accumulator from which the pitch is computed anew at
 * each step, while yaw is read back from the parent and increased. Shakes run as tween sequences
 * on the same transform, and the newest one is held so that it can be stopped.
 */
#include "core/controls/CameraControl.h"

#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {
// The position shake of every camera shake; only the rotation takes the caller's strength.
constexpr Vector3 kShakePositionStrength{1, 0, 1};
constexpr float kShakeRandomness = 90.0f;
}  // namespace

void CameraControl::Describe(engine::TypeBuilder<CameraControl>& t) {
    t.Field("m_camera", &CameraControl::m_camera)
        .Field("audioListener", &CameraControl::audioListener)
        .Field("maxVerticalAngle", &CameraControl::maxVerticalAngle)
        .Field("maxHorizontalAngle", &CameraControl::maxHorizontalAngle)
        .Field("sensitivity", &CameraControl::sensitivity)
        .Field("_mouseVerticalValue", &CameraControl::_mouseVerticalValue)
        .Field("tilting", &CameraControl::tilting)
        .Field("verticalAngle", &CameraControl::verticalAngle)
        .Field("horizontalAngle", &CameraControl::horizontalAngle)
        .Method("StopShakeCam", &CameraControl::StopShakeCam);
}

void CameraControl::OnStart() {
    // A stored preference replaces the field's value; without one the value already set stays.
    if (engine::Prefs::HasKey(Constant::sensitivity)) sensitivity = engine::Prefs::GetFloat(Constant::sensitivity);
}

void CameraControl::SetMouseVerticalValue(float value) {
    if (value != 0.0f) _mouseVerticalValue += value;
}

engine::Transform& CameraControl::TurnedParent() const {
    engine::Transform* parent = GetTransform().Parent();
    if (!parent) throw engine::MissingReferenceError("missing reference: the look camera has no parent to turn");
    return *parent;
}

void CameraControl::ApplyPitch() {
    // Clamping comes after the gain, so the limit is in degrees of pitch. With sensitivity 2 and a
    // limit of 60, an accumulator of 10 gives -20, while 40 gives -80, held at -60.
    verticalAngle = engine::Mathf::Clamp(-(_mouseVerticalValue * sensitivity), -maxVerticalAngle, maxVerticalAngle);
    GetTransform().SetLocalRotation(Quaternion::Euler(verticalAngle, 0, 0));
}

void CameraControl::CamControl(float x, float y) {
    // Must come before ApplyPitch, which reads the accumulator.
    SetMouseVerticalValue(y);
    horizontalAngle = x;
    engine::Transform& parent = TurnedParent();
    // Pitch and roll of the parent are reset to 0 at each step. From a yaw of 90, sensitivity 2
    // and x = 3 give 96.
    parent.SetRotation(Quaternion::Euler(0, parent.EulerAngles().y + sensitivity * x, 0));
    ApplyPitch();
}

void CameraControl::ShakeCam(Vector3 strength, float duration, int vibrato) {
    engine::Transform& self = GetTransform();
    // A shake already held is left to run out: only the newest one can be stopped.
    engine::Sequence& sequence = engine::Tweens::NewSequence();
    // Join starts the rotation shake together with the position shake; a second Append would play
    // it afterwards.
    sequence.Append(engine::Tweens::ShakePosition(self, duration, kShakePositionStrength, vibrato, kShakeRandomness,
                                                  false, true))
        .Join(engine::Tweens::ShakeRotation(self, duration, strength, vibrato, kShakeRandomness, true))
        .BindTo(self);
    mySequence = sequence;
}

void CameraControl::StopShakeCam() {
    // The handle is empty before the first shake, and a finished shake needs no kill.
    if (mySequence && mySequence.IsPlaying()) mySequence.Kill();
}

void CameraControl::LookAt(Vector3 target) { GetTransform().LookAt(target); }

}  // namespace game
