/*
 * Judges a button press by the angle of a swinging needle and answers with a timed flash. Select
 * starts the swing or passes the press to CheckNeedle, which counts a hit and starts Hit, or holds
 * the needle and starts Miss through Error. Hit later asks CheckDone whether the count is enough,
 * and Miss sets the needle going again.
 */
#include "world/panels/ControlPanel.h"

#include <string>

#include "audio/AudioManager.h"
#include "core/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
constexpr float kHitFlash = 0.2f;
constexpr float kShakeTime = 0.5f;
constexpr float kShakeStrength = 10.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

void Play(std::string_view sound) { AudioManager::ins->PLaySound(std::string(sound)); }
}  // namespace

void ControlPanel::Describe(engine::TypeBuilder<ControlPanel>& t) {
    t.Field("done", &ControlPanel::done)
        .Field("animator", &ControlPanel::animator)
        .Field("needleTrans", &ControlPanel::needleTrans)
        .Field("rotationImg", &ControlPanel::rotationImg)
        .Field("successColor", &ControlPanel::successColor)
        .Field("errorColor", &ControlPanel::errorColor)
        .Field("minvalue", &ControlPanel::minvalue)
        .Field("maxvalue", &ControlPanel::maxvalue)
        .Field("value", &ControlPanel::value)
        .Field("isRun", &ControlPanel::isRun)
        .Field("canSelect", &ControlPanel::canSelect)
        .Field("totalTurn", &ControlPanel::totalTurn)
        .Field("currentTurn", &ControlPanel::currentTurn)
        .Method("Select", &ControlPanel::Select)
        .Method("CheckNeedle", &ControlPanel::CheckNeedle)
        .Method("Success", &ControlPanel::Success)
        .Method("Error", &ControlPanel::Error)
        .Method("CheckDone", &ControlPanel::CheckDone);
}

void ControlPanel::Select() {
    Play(Constant::pickup);
    if (!isRun) {
        // The first press only sets the needle swinging.
        canSelect = true;
        animator->SetEnabled(true);
        isRun = true;
        return;
    }
    if (canSelect) CheckNeedle();
}

void ControlPanel::CheckNeedle() {
    float angle = needleTrans->EulerAngles().z;
    // Brings 0..360 into -180..180, so a zone around zero can be one plain range: 350 becomes -10
    // and lies within -15..15. Both bounds count as hits.
    if (angle > 180.0f) angle -= 360.0f;
    value = angle;
    if (value >= minvalue && value <= maxvalue) {
        StartRoutine(Hit());
        // Counted now, while Hit calls CheckDone only after its 0.2 s wait, so the check sees this
        // hit.
        currentTurn += 1;
        return;
    }
    Error();
    // Miss undoes both of these lines when it ends.
    animator->speed = 0;
    canSelect = false;
}

// Shows the hit flash and checks for the end without adding a turn.
void ControlPanel::Success() { StartRoutine(Hit()); }

void ControlPanel::Error() {
    Play(Constant::error);
    StartRoutine(Miss());
}

void ControlPanel::CheckDone() {
    if (currentTurn < totalTurn) return;
    done.Raise();
    Play(Constant::lightturnon);
    GetObject().SetActive(false);
}

engine::Routine ControlPanel::Hit() {
    rotationImg->color = successColor;
    co_await engine::WaitForSeconds{kHitFlash};
    CheckDone();
    // No wait separates this from CheckDone, so the color is restored even when the panel has just
    // closed.
    rotationImg->color = engine::Color::White();
}

// Two red flashes and a pause: 0.2 + 0.1 + 0.2 + 0.5 = 1 second in all, longer than the 0.5 s
// shake. Only then are the needle and the button released.
engine::Routine ControlPanel::Miss() {
    rotationImg->color = errorColor;
    tween = engine::Tweens::ShakePosition(rotationImg->GetTransform(), kShakeTime, kShakeStrength, kShakeVibrato,
                                          kShakeRandomness, false, true);
    co_await engine::WaitForSeconds{0.2f};
    rotationImg->color = engine::Color::White();
    co_await engine::WaitForSeconds{0.1f};
    rotationImg->color = errorColor;
    co_await engine::WaitForSeconds{0.2f};
    rotationImg->color = engine::Color::White();
    co_await engine::WaitForSeconds{0.5f};
    tween.Kill();
    animator->speed = 1;
    canSelect = true;
}

}  // namespace game
