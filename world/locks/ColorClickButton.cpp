/*
 * Plays the stages of a push-button, while the judgement of a press is left to its caller. Select
 * shows the press and raises the event; Success then moves the button in and out, Defeat restores
 * it for another try, and Done restores it with the collider left off. Both restoring routines
 * rely on the material remembered in OnStart.
 */
#include "world/locks/ColorClickButton.h"

#include "audio/AudioManager.h"
#include "platform/FieldTraits.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Outline.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace game {

void ColorClickButton::Describe(engine::TypeBuilder<ColorClickButton>& t) {
    t.Field("meshRenderer", &ColorClickButton::meshRenderer)
        .Field("effect", &ColorClickButton::effect)
        .Field("m_collider", &ColorClickButton::m_collider)
        .Field("selectMaterial", &ColorClickButton::selectMaterial)
        .Field("range", &ColorClickButton::range)
        .Method("OnActive", &ColorClickButton::OnActive)
        .Method("Success", &ColorClickButton::Success)
        .Method("Defeat", &ColorClickButton::Defeat)
        .Method("Done", &ColorClickButton::Done);
}

void ColorClickButton::OnStart() { originalMaterial = meshRenderer->SharedMaterial(); }

void ColorClickButton::Select() {
    if (isPlaySound && !soundSuccess.empty()) AudioManager::ins->PLaySound(soundSuccess);
    effect->SetEnabled(true);
    meshRenderer->SetMaterial(selectMaterial);
    // Raised on every press, right or wrong.
    success.Raise();
}

void ColorClickButton::OnActive(bool isActive) { m_collider->SetEnabled(isActive); }

void ColorClickButton::Success() {
    // An accepted button cannot be pressed twice: its collider stays off until ResetLook or
    // OnActive turns it on.
    m_collider->SetEnabled(false);
    engine::Transform& button = GetTransform();
    engine::Vector3 in = button.LocalPosition();
    // Only z changes. With a range of 0.05 the button moves to local z 0.05 in 0.2 s, then to 0 in
    // another 0.2 s, so its rest position must be z 0.
    in.z = range;
    // The callbacks run later, when the button may be gone, so they hold a Ref and test it before
    // use.
    engine::Ref<ColorClickButton> self(this);
    tween = engine::Tweens::LocalMove(button, in, kPressTime).OnComplete([self] {
        if (!self) return;
        engine::Vector3 out = self->GetTransform().LocalPosition();
        out.z = 0;
        engine::Tweens::LocalMove(self->GetTransform(), out, kPressTime).OnComplete([self] {
            if (self) self->tween.Kill();
        });
    });
}

void ColorClickButton::Defeat() { StartRoutine(ResetLook()); }

void ColorClickButton::Done() {
    // The collider goes off at once, while the pressed look lasts until Settle has waited.
    OnActive(false);
    StartRoutine(Settle());
}

engine::Routine ColorClickButton::ResetLook() {
    co_await engine::WaitForSeconds(kResetDelay);
    meshRenderer->SetMaterial(originalMaterial);
    m_collider->SetEnabled(true);
    effect->SetEnabled(false);
}

engine::Routine ColorClickButton::Settle() {
    co_await engine::WaitForSeconds(kSettleDelay);
    effect->SetEnabled(false);
    meshRenderer->SetMaterial(originalMaterial);
}

}  // namespace game
