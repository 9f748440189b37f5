/*
 * Decides the outcome of selecting a lock. Select tests the key count, plays the matching sound
 * and hands over to the virtual Success or Defeat, so a derived lock can change the outcome and
 * keep the test. AutoSolve goes straight to Success, without the key test or Select's sound.
 */
#include "world/locks/Lock.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "platform/FieldTraits.h"
#include "platform/physics/Collider.h"
#include "world/items/ItemManager.h"

namespace game {

void Lock::Describe(engine::TypeBuilder<Lock>& t) {
    t.Field("defeat", &Lock::defeat)
        .Field("m_collider", &Lock::m_collider)
        .Field("soundDefeat", &Lock::soundDefeat)
        .Field("id", &Lock::id)
        .Field("totalKey", &Lock::totalKey)
        .Method("AutoSolve", &Lock::AutoSolve)
        .Method("Success", &Lock::Success)
        .Method("Defeat", &Lock::Defeat)
        .Method("OnActive", &Lock::OnActive);
}

void Lock::Select() {
    // A lock that needs no key opens without a key count in the scene.
    const bool pass = totalKey == 0 || GameManager::ins->itemManager->CheckItem(id, static_cast<float>(totalKey));
    if (pass) {
        if (isPlaySound && !soundSuccess.empty()) AudioManager::ins->PLaySound(soundSuccess);
        Success();
    } else {
        // An empty sound name means silence, as does isPlaySound being off.
        if (isPlaySound && !soundDefeat.empty()) AudioManager::ins->PLaySound(soundDefeat);
        Defeat();
    }
}

void Lock::AutoSolve() { Success(); }

void Lock::Success() { success.Raise(); }

void Lock::Defeat() { defeat.Raise(); }

// Switches the collider alone; no active state is stored in the lock.
void Lock::OnActive(bool isActive) { m_collider->SetEnabled(isActive); }

}  // namespace game
