/*
 * Swaps the gift in the player's hands for the one just selected. giveGift->currentGift links the
 * pickups: Select reads the previous gift from it, shows that one again, then records itself for
 * NpcTakeGift to find.
 */
#include "world/items/Gift.h"

#include "audio/AudioManager.h"
#include "core/IUIManager.h"
#include "core/controls/InputControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerItem.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "world/items/GiveGift.h"

namespace game {

void GiveGift::Describe(engine::TypeBuilder<GiveGift>& t) { t.Field("currentGift", &GiveGift::currentGift); }

void Gift::Describe(engine::TypeBuilder<Gift>& t) {
    t.Field("id", &Gift::id).Field("giveGift", &Gift::giveGift).Field("m_collider", &Gift::m_collider);
}

void Gift::Select() {
    if (isPlaySound && !soundSuccess.empty()) AudioManager::ins->PLaySound(soundSuccess);
    GetObject().SetActive(false);
    // Picking up the gift already carried must not leave a copy of it lying in the world.
    Gift* carried = giveGift->currentGift.Get();
    if (carried && carried != this) carried->GetObject().SetActive(true);
    PlayerItem& hands = *Player::ins->playerItem;
    // Hands are emptied before the new item is taken, so the old gift's hand item does not stay
    // beside it.
    hands.ReturnAllItem();
    IUIManager::calls->Controls()->DroneControllable(false);
    giveGift->currentGift = engine::Ref<Gift>(this);
    hands.GetItem(id);
    // Raised last, so handlers already see the new currentGift and hand item.
    success.Raise();
}

}  // namespace game
