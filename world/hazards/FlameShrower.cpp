/*
 * Runs the burn and pause loop as a chain of routines, each starting the next: FirstBurst leads to
 * Breathe, Breathe to BurstEnd, BurstEnd to Pause, and Pause back to Breathe. The flag canBreathe
 * is tested at one point, the top of Breathe, so clearing it lets the current wait run out and
 * ends the chain there. With the default startDelay of 0 and timeDelay of 5, bursts begin at about
 * 0, 10 and 20 seconds.
 */
#include "world/hazards/FlameShrower.h"

#include "audio/AudioManager.h"
#include "audio/ObjectSfx.h"
#include "platform/FieldTraits.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void FlameShrower::Describe(engine::TypeBuilder<FlameShrower>& t) {
    t.Field("boxCollider", &FlameShrower::boxCollider)
        .Field("timeDelay", &FlameShrower::timeDelay)
        .Field("fxFlameShrower", &FlameShrower::fxFlameShrower)
        .Field("objectSfx", &FlameShrower::objectSfx)
        .Field("startDelay", &FlameShrower::startDelay)
        .Field("canBreathe", &FlameShrower::canBreathe)
        .Method("StartBreathe", &FlameShrower::StartBreathe)
        .Method("Breathe", &FlameShrower::Breathe)
        .Method("StopBreath", &FlameShrower::StopBreath);
}

void FlameShrower::StartBreathe() {
    canBreathe = true;
    StartRoutine(FirstBurst());
}

void FlameShrower::Breathe() {
    if (!canBreathe) return;
    boxCollider->SetEnabled(true);
    fxFlameShrower->Play();
    objectSfx->Play();
    StartRoutine(BurstEnd());
}

engine::Routine FlameShrower::FirstBurst() {
    co_await engine::WaitForSeconds(startDelay);
    Breathe();
}

engine::Routine FlameShrower::BurstEnd() {
    co_await engine::WaitForSeconds(kBurnTime);
    // The source is stopped only while sounds are allowed; the damage box goes off in either case.
    if (AudioManager::ins->canPlaySound) objectSfx->audioSource->Stop();
    boxCollider->SetEnabled(false);
    StartRoutine(Pause());
}

engine::Routine FlameShrower::Pause() {
    co_await engine::WaitForSeconds(timeDelay);
    Breathe();
}

}  // namespace game
