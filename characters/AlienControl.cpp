/*
 * Moves the alien between chase, slow-down and kill. The slow-down runs in routine_, the handle
 * also given to the chase, and both CancelChase and KillPlayer stop it before they act.
 */
#include "characters/AlienControl.h"

#include "common/Constant.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/navigation/NavAgent.h"

namespace game {

void AlienControl::Describe(engine::TypeBuilder<AlienControl>& t) {
    t.Field("isChase", &AlienControl::isChase);
    t.Method("Chase", &AlienControl::Chase);
    t.Method("CancelChase", &AlienControl::CancelChase);
    t.Method("KillPlayer", &AlienControl::KillPlayer);
    t.Method("PLayerShake", &AlienControl::PLayerShake);
    t.Method("Hammer", &AlienControl::Hammer);
}

void AlienControl::Chase() { StartChase(isChase, routine_); }

void AlienControl::CancelChase() {
    isChase = false;
    StopIfRunning(routine_);
    routine_ = StartRoutine(SlowDown());
}

// The forward value falls by 2 a second from 1.5: at t = 0.25 it is 1.0. The loop ends near -0.5,
// hence the explicit zero afterwards.
engine::Routine AlienControl::SlowDown() {
    agent->speed = 0.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::DeltaTime();
        SetForward(1.5f - 2.0f * t);
        co_await engine::NextFrame();
    }
    SetForward(0.0f);
}

void AlienControl::KillPlayer() {
    if (Player::Dead()) return;
    // The routine stops before the zero below, or a running slow-down would overwrite it next
    // frame.
    StopIfRunning(routine_);
    if (agent) agent->SetEnabled(false);
    isChase = false;
    AttackPlayer(1.25f);
    SetForward(0.0f);
    PullInPlayerCamera();
}

void AlienControl::PLayerShake() {
    ShakePlayerCamera(1.0f);
    PlaySound(Constant::killplayer);
}

void AlienControl::Hammer() {
    ShakePlayerCamera(1.0f);
    PlaySound(Constant::laserhit);
}

}  // namespace game
