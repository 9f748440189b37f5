/*
 * Moves the floor from the physics step, steered by a few shared fields. The two move methods only
 * set targetPos, startPos and the flags; OnFixedUpdate does the travelling, the wait and the turn
 * for home. OnStart has to record posInit before ReStart can use it.
 */
#include "world/mechanisms/Elevator.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace game {

void Elevator::Describe(engine::TypeBuilder<Elevator>& t) {
    t.Field("success", &Elevator::success)
        .Field("target", &Elevator::target)
        .Field("duration", &Elevator::duration)
        .Field("groundTrans", &Elevator::groundTrans)
        .Field("timeDelay", &Elevator::timeDelay)
        .Method("MoveToTarget", &Elevator::MoveToTarget)
        .Method("MoveRoundTrip", &Elevator::MoveRoundTrip)
        .Method("ReStart", &Elevator::ReStart);
}

void Elevator::OnStart() { posInit = groundTrans->Position(); }

void Elevator::MoveToTarget(int index) {
    // Looked up before any state changes, so a bad index does not start a move.
    const engine::Vector3 destination = engine::At(target, index)->Position();
    canmove = true;
    AudioManager::ins->PLaySound(std::string(Constant::elevator));
    startPos = groundTrans->Position();
    targetPos = destination;
}

void Elevator::MoveRoundTrip(int index) {
    if (canmove) return;
    const engine::Vector3 destination = engine::At(target, index)->Position();
    canmove = true;
    isReturn = true;
    AudioManager::ins->PLaySound(std::string(Constant::elevator));
    startPos = groundTrans->Position();
    targetPos = destination;
}

void Elevator::ReStart() {
    canmove = false;
    isReturn = false;
    time = 0;
    groundTrans->SetPosition(posInit);
}

void Elevator::OnFixedUpdate() {
    if (!canmove) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& floor = *groundTrans;
    // The field duration acts as a speed here: at 2 units per second, a 0.02 s step moves the
    // floor at most 0.04 units.
    floor.SetPosition(engine::Vector3::MoveTowards(floor.Position(), targetPos, duration * dt));
    if (engine::Vector3::Distance(floor.Position(), targetPos) >= kArrived) return;
    // Arrival at the far end: the steps spent here add up to timeDelay, then the start becomes the
    // target. Clearing isReturn makes the next arrival the final one.
    if (isReturn) {
        time += dt;
        if (time >= timeDelay) {
            targetPos = startPos;
            time = 0;
            isReturn = false;
        }
    } else {
        // Cleared before the event, so a listener can start a new round trip at once.
        canmove = false;
        success.Raise();
    }
}

}  // namespace game
