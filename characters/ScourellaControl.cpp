#include "characters/ScourellaControl.h"

#include "core/Constant.h"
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

void ScourellaControl::OnStart() { canKillPLayer = true; }

void ScourellaControl::Chase() {
    isRun = true;
    isChase = true;
    offset = 1.5f;
    currentSpeed = speedRun;
    if (!agent->Enabled()) agent->SetEnabled(true);
    // An older loop left running would keep chasing after Stop.
    StopIfRunning(*this, routine_);
    routine_ = StartRoutine(ChaseLoop(isChase));
}

void ScourellaControl::Stop() { StopIfRunning(*this, routine_); }

void ScourellaControl::KillPlayer() {
    if (!canKillPLayer || PlayerIsDead()) return;
    StopIfRunning(*this, routine_);
    agent->SetEnabled(false);
    AttackPlayer(1.5f);
    SetForward(0.0f);
    PullInPlayerCamera();
    canKillPLayer = false;
}

void ScourellaControl::PLayerShake() {
    ShakePlayerCamera(0.5f);
    PlaySound(Constant::killplayer);
}

void ScourellaControl::ScreamSfx() { PlaySound(Constant::scream); }

}  // namespace game
