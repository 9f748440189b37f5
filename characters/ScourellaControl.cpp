/*
 * Gives content a set of named calls for one chasing character and passes each on to helpers it
 * inherits. Chase, Stop and KillPlayer hand over the same routine_, so this class keeps a single
 * handle for its chase and its kill. The shake and the scream are separate and touch none of that
 * state.
 */
#include "characters/ScourellaControl.h"

#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/navigation/NavAgent.h"

namespace game {

void ScourellaControl::Describe(engine::TypeBuilder<ScourellaControl>& t) {
    t.Field("isChase", &ScourellaControl::isChase);
    t.Field("canKillPLayer", &ScourellaControl::canKillPLayer);
    t.Method("Chase", &ScourellaControl::Chase);
    t.Method("Stop", &ScourellaControl::Stop);
    t.Method("KillPlayer", &ScourellaControl::KillPlayer);
    t.Method("PLayerShake", &ScourellaControl::PLayerShake);
    t.Method("ScreamSfx", &ScourellaControl::ScreamSfx);
}

// The flag starts false in the class, so the kill is not armed until this has run.
void ScourellaControl::OnStart() { canKillPLayer = true; }

void ScourellaControl::Chase() { StartChase(isChase, routine_); }

void ScourellaControl::Stop() { StopIfRunning(routine_); }

void ScourellaControl::KillPlayer() { KillIfArmed(canKillPLayer, 1.5f, routine_); }

void ScourellaControl::PLayerShake() {
    ShakePlayerCamera(0.5f);
    PlaySound(Constant::killplayer);
}

void ScourellaControl::ScreamSfx() { PlaySound(Constant::scream); }

}  // namespace game
