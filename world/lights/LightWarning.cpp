/*
 * Starts and ends the look of an alarm lamp. Warning enables the animator and swaps the material,
 * and FinishWarning reverses both; the sound is a separate call that neither of them makes.
 */
#include "world/lights/LightWarning.h"

#include "audio/ObjectSfx.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/animation/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

namespace game {

void LightWarning::Describe(engine::TypeBuilder<LightWarning>& t) {
    t.Field("animator", &LightWarning::animator)
        .Field("materialWarning", &LightWarning::materialWarning)
        .Field("materialBase", &LightWarning::materialBase)
        .Field("meshRenderer", &LightWarning::meshRenderer)
        .Field("objectSfx", &LightWarning::objectSfx)
        .Field("light", &LightWarning::light)
        .Method("Warning", &LightWarning::Warning)
        .Method("SfxWarning", &LightWarning::SfxWarning)
        .Method("FinishWarning", &LightWarning::FinishWarning);
}

void LightWarning::Warning() {
    animator->SetEnabled(true);
    meshRenderer->SetMaterial(materialWarning);
}

void LightWarning::SfxWarning() {
    engine::Object& sound = objectSfx->GetObject();
    // The object is activated before the play call and is left active afterwards.
    if (!sound.ActiveSelf()) sound.SetActive(true);
    objectSfx->PlayOneShot();
}

void LightWarning::FinishWarning() {
    // The animator goes off before the colour is set, so that it does not write over the white.
    animator->SetEnabled(false);
    light->color = engine::Color::White();
    meshRenderer->SetMaterial(materialBase);
}

}  // namespace game
