/*
 * Replaces Key's immediate pickup with a delayed one: Select only plays the sound and enables the
 * animator, and the bag is counted when Success is called.
 */
#include "world/items/FlourBag.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/GameManager.h"
#include "core/player/Player.h"
#include "core/player/PlayerItem.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/animation/Animator.h"
#include "world/items/ItemManager.h"

namespace game {

void FlourBag::Describe(engine::TypeBuilder<FlourBag>& t) {
    t.Field("animator", &FlourBag::animator)
        .Method("SfxFlour", &FlourBag::SfxFlour)
        .Method("Success", &FlourBag::Success);
}

void FlourBag::Select() {
    // PlaySuccess is not used here because it would also raise `success`, which has to wait for
    // Success.
    if (isPlaySound && !soundSuccess.empty()) AudioManager::ins->PLaySound(soundSuccess);
    animator->SetEnabled(true);
}

void FlourBag::SfxFlour() { AudioManager::ins->PLaySound(std::string(Constant::flourdrop)); }

// Handlers of `success` run while the bag is still shown, before its count rises and before it is
// in the hand.
void FlourBag::Success() {
    success.Raise();
    GetObject().SetActive(false);
    GameManager::ins->itemManager->AddItem(id);
    Player::ins->playerItem->GetItem(kHandItem);
}

}  // namespace game
