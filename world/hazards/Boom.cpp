/*
 * Hides the model, plays the effect and kills the player on the first call, and ignores later
 * ones.
 */
#include "world/hazards/Boom.h"

#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/render/ParticleSystem.h"
#include "world/hazards/HazardKill.h"

namespace game {

void Boom::Describe(engine::TypeBuilder<Boom>& t) {
    t.Field("fx", &Boom::fx).Field("model", &Boom::model).Method("KillPlayer", &Boom::KillPlayer);
}

void Boom::KillPlayer() {
    if (exploded_) return;
    // Set before the kill, so a call arriving during it returns at once.
    exploded_ = true;
    model->SetActive(false);
    fx->Play();
    HazardKill(Constant::seamine, 2.5f);
}

}  // namespace game
