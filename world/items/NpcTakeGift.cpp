/*
 * Checks the carried gift against this character's id and, on a match, moves the real gift object
 * from the player's hand to the character's. Select decides and raises success; TakeGift swaps the
 * hand items and reparents the gift; HandOver then eases its local pose to zero. The same id names
 * the gift wanted and its slot in the player's hand items.
 */
#include "world/items/NpcTakeGift.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/IUIManager.h"
#include "core/controls/InputControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerItem.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "world/items/Gift.h"
#include "world/items/GiveGift.h"
#include "world/items/Remote.h"

namespace game {

void NpcTakeGift::Describe(engine::TypeBuilder<NpcTakeGift>& t) {
    t.Field("animator", &NpcTakeGift::animator)
        .Field("id", &NpcTakeGift::id)
        .Field("giveGift", &NpcTakeGift::giveGift)
        .Field("gitfTrans", &NpcTakeGift::gitfTrans)
        .Field("m_collider", &NpcTakeGift::m_collider)
        .Method("TakeGift", &NpcTakeGift::TakeGift);
}

void NpcTakeGift::Select() {
    if (isPlaySound && !soundSuccess.empty()) AudioManager::ins->PLaySound(soundSuccess);
    Gift* carried = giveGift->currentGift.Get();
    // Empty hands or another gift end here, after the sound has already played.
    if (!carried || carried->id != id) return;
    success.Raise();
    TakeGift();
}

void NpcTakeGift::TakeGift() {
    // Needs a current gift: Select has checked for one, but a call through the registered method
    // has to ensure it itself.
    Gift& carried = *giveGift->currentGift;
    PlayerItem& hands = *Player::ins->playerItem;
    const engine::Transform& handItem = engine::At(hands.items, id)->GetTransform();
    m_collider->SetEnabled(false);
    animator->SetTrigger(Constant::TakeGift);
    carried.m_collider->SetEnabled(false);
    gift = engine::Ref<engine::Transform>(&carried.GetTransform());
    // The hidden world gift takes over the hand item's pose before it is shown and the hand item
    // returned, so it seems to leave the hand.
    gift->SetPosition(handItem.Position());
    gift->SetRotation(handItem.Rotation());
    carried.GetObject().SetActive(true);
    hands.ReturnItem(id);
    hands.GetItem(Remote::kHandItem);
    IUIManager::calls->Controls()->DroneControllable(true);
    gift->SetParent(gitfTrans.Get(), true);
    // Started after the reparenting, because HandOver reads its start pose relative to gitfTrans.
    StartRoutine(HandOver());
}

engine::Routine NpcTakeGift::HandOver() {
    const engine::Vector3 startPos = gift->LocalPosition();
    const engine::Quaternion startRot = gift->LocalRotation();
    float timer = 0;
    while (timer < kHandOverTime) {
        timer += engine::Time::DeltaTime();
        // The factor 2 is one over kHandOverTime: 0.1 seconds gives 0.2, and a last frame at 0.52
        // gives 1.04, clamped to 1 so the gift lands exactly.
        const float f = std::clamp(2.0f * timer, 0.0f, 1.0f);
        gift->SetLocalPosition(engine::Vector3::Lerp(startPos, {}, f));
        gift->SetLocalRotation(engine::Quaternion::Slerp(startRot, engine::Quaternion::Identity(), f));
        co_await engine::NextFrame();
    }
}

}  // namespace game
