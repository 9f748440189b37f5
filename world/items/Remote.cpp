/*
 * Puts the remote in the hand and hides the world object before raising `success`, so handlers
 * find it already picked up.
 */
#include "world/items/Remote.h"

#include <string>

#include "audio/AudioManager.h"
#include "core/player/Player.h"
#include "core/player/PlayerItem.h"
#include "platform/Object.h"

namespace game {

void Remote::Select() {
    if (isPlaySound && !soundSuccess.empty()) AudioManager::ins->PLaySound(soundSuccess);
    Player::ins->playerItem->GetItem(kHandItem);
    GetObject().SetActive(false);
    success.Raise();
}

}  // namespace game
