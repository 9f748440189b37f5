/*
 * Drives a list of jets as one group through two separate switches. Starting and stopping act on
 * each jet's own object and on its canBreathe flag, while the immunity acts on the object that
 * holds the damage box. The immunity runs as a routine whose handle is kept, so that a new call
 * can replace the running one.
 */
#include "world/hazards/FlameShrowerManager.h"

#include "audio/AudioManager.h"
#include "audio/ObjectSfx.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "world/hazards/FlameShrower.h"

namespace game {

void FlameShrowerManager::Describe(engine::TypeBuilder<FlameShrowerManager>& t) {
    t.Field("flameShrowers", &FlameShrowerManager::flameShrowers)
        .Field("ImmuteFireFx", &FlameShrowerManager::ImmuteFireFx)
        .Method("StartBreathes", &FlameShrowerManager::StartBreathes)
        .Method("StopBreathes", &FlameShrowerManager::StopBreathes)
        .Method("ImmuteFire", &FlameShrowerManager::ImmuteFire);
}

void FlameShrowerManager::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) engine::At(flameShrowers, 0)->objectSfx->Play();
    if (engine::Input::GetKeyDown(engine::KeyCode::L) && AudioManager::ins->canPlaySound)
        engine::At(flameShrowers, 0)->objectSfx->audioSource->Stop();
}

void FlameShrowerManager::StartBreathes() {
    for (auto& jet : flameShrowers) {
        // The object goes active before its routine starts, since an inactive jet does not keep
        // routines running.
        jet->GetObject().SetActive(true);
        jet->StartBreathe();
    }
}

void FlameShrowerManager::StopBreathes() {
    for (auto& jet : flameShrowers) {
        jet->canBreathe = false;
        // Deactivating ends the burst's routines before they could switch the box off.
        jet->boxCollider->SetEnabled(false);
        jet->GetObject().SetActive(false);
    }
}

void FlameShrowerManager::ImmuteFire() {
    // Without this stop the earlier run would bring the boxes back at its own end: with calls at 0
    // and 10 seconds, the protection would end at 25 instead of 35.
    StopRoutine(immunity_);
    immunity_ = StartRoutine(Immunity());
}

// Switches the object that carries the box, not the box's enabled flag. FlameShrower sets that
// flag with each burst, so a burst that begins during the protection would undo a change made
// there.
void FlameShrowerManager::SetDamageBoxes(bool on) {
    for (auto& jet : flameShrowers) jet->boxCollider->GetObject().SetActive(on);
}

engine::Routine FlameShrowerManager::Immunity() {
    SetDamageBoxes(false);
    ImmuteFireFx->SetActive(true);
    co_await engine::WaitForSeconds(kImmuneTime);
    SetDamageBoxes(true);
    ImmuteFireFx->SetActive(false);
}

}  // namespace game
