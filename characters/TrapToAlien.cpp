/*
 * Tracks whether one chosen alien stands in the trigger zone and, when the trap is fired, decides
 * whether it is caught, only halted or left to go on. The trigger callbacks maintain alienIsInside
 * and alienIsFront; TrapAlien reads them once and starts the turn and a delayed check as separate
 * routines. canKillAlien joins the parts: it marks a catch, blocks AlienChase and lets the check
 * hide the alien and raise success.
 */
#include "characters/TrapToAlien.h"

#include <algorithm>

#include "characters/AlienControl.h"
#include "core/sensors/Sensors.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "world/traps/TrapDoor.h"

namespace game {

using engine::Quaternion;

namespace {
constexpr float kCatchDelay = 1.0f;
constexpr float kTurnTime = 1.0f;
}  // namespace

void TrapToAlien::Describe(engine::TypeBuilder<TrapToAlien>& t) {
    t.Field("success", &TrapToAlien::success)
        .Field("m_collider", &TrapToAlien::m_collider)
        .Field("trapDoor", &TrapToAlien::trapDoor)
        .Field("alienControl", &TrapToAlien::alienControl)
        .Field("alienId", &TrapToAlien::alienId)
        .Field("alienIsInside", &TrapToAlien::alienIsInside)
        .Field("alienIsFront", &TrapToAlien::alienIsFront)
        .Field("canKillAlien", &TrapToAlien::canKillAlien)
        .Field("aliencanChase", &TrapToAlien::aliencanChase)
        .Method("TrapAlien", &TrapToAlien::TrapAlien)
        .Method("AlienChase", &TrapToAlien::AlienChase)
        .Method("AlienLookAtTrap", &TrapToAlien::AlienLookAtTrap);
}

bool TrapToAlien::IsAlien(engine::Collider& other) const {
    // A negative id is a setup mistake and is logged each time a collider is tested, rather than
    // quietly matching nothing.
    if (alienId < 0) {
        engine::Log::Error(DebugPath() + ": alienId " + std::to_string(alienId) + " is no character id");
        return false;
    }
    auto tag = other.GetObject().GetComponent<CharactorSensor>();
    return tag && tag->id == alienId;
}

void TrapToAlien::OnTriggerEnter(engine::Collider& other) {
    if (IsAlien(other)) alienIsInside = true;
}

void TrapToAlien::OnTriggerExit(engine::Collider& other) {
    if (!IsAlien(other)) return;
    alienIsInside = false;
    // Set on leaving by any side. From then on TrapAlien no longer halts an alien that is outside
    // the zone.
    alienIsFront = true;
}

void TrapToAlien::TrapAlien() {
    trapDoor->OnActive();
    // The door fires even when the alien is hidden; everything that concerns the alien is skipped
    // then.
    if (!alienControl->GetObject().ActiveInHierarchy()) return;
    aliencanChase = true;
    // Inside, the alien is caught and its agent switched off. Outside and not yet through the
    // zone, it only loses its chase and turns to the trap. Outside after passing through, it is
    // left alone.
    if (alienIsInside) {
        canKillAlien = true;
        alienControl->CancelChase();
        alienControl->agent->SetEnabled(false);
        AlienLookAtTrap();
    } else if (!alienIsFront) {
        alienControl->CancelChase();
        AlienLookAtTrap();
    }
    StartRoutine(CatchCheck());
}

void TrapToAlien::AlienChase() {
    // Takes effect only after the trap was fired at an active alien and did not catch it.
    if (!canKillAlien && aliencanChase) alienControl->Chase();
}

void TrapToAlien::AlienLookAtTrap() { StartRoutine(TurnToTrap()); }

engine::Routine TrapToAlien::CatchCheck() {
    co_await engine::WaitForSeconds{kCatchDelay};
    if (!canKillAlien) co_return;
    alienControl->GetObject().SetActive(false);
    success.Raise();
}

engine::Routine TrapToAlien::TurnToTrap() {
    engine::Transform& alien = alienControl->GetTransform();
    const Quaternion start = alien.Rotation();
    Quaternion target = Quaternion::LookRotation(trapDoor->GetTransform().Position() - alien.Position());
    // Only the turn about the vertical axis.
    target.x = 0;
    target.z = 0;
    float clock = 0;
    while (clock < kTurnTime) {
        clock += engine::Time::DeltaTime();
        // The last step can pass the end: 0.98 plus a frame of 0.05 gives 1.03, held at 1 so the
        // turn stops on its target.
        alien.SetRotation(Quaternion::Lerp(start, target, std::clamp(clock / kTurnTime, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
}

}  // namespace game
