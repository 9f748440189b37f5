/*
 * Shows an item with the hand-over animation, then reparents it to a target transform and tweens
 * it into place there. Each step does nothing when a reference it needs is missing.
 */
#include "characters/NpcGiveItem.h"

#include "characters/ActionReferences.h"
#include "core/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/tween/Tweens.h"

namespace game {

void NpcGiveItem::Describe(engine::TypeBuilder<NpcGiveItem>& t) {
    t.Field("animator", &NpcGiveItem::animator)
        .Field("item", &NpcGiveItem::item)
        .Field("targetTrans", &NpcGiveItem::targetTrans)
        .Method("GiveItem", &NpcGiveItem::GiveItem)
        .Method("PutOnTable", &NpcGiveItem::PutOnTable);
}

void NpcGiveItem::GiveItem() {
    if (!HasReferences(*this, "GiveItem", {{"item", item.Get()}, {"animator", animator.Get()}})) return;
    item->SetActive(true);
    animator->SetTrigger(Constant::GiveItem);
}

void NpcGiveItem::PutOnTable() {
    if (!HasReferences(*this, "PutOnTable", {{"item", item.Get()}, {"targetTrans", targetTrans.Get()}})) return;
    engine::Transform& placed = item->GetTransform();
    // Keeping the world pose avoids a jump on reparenting; the tweens then bring the local
    // position and rotation to zero, which is the target's own pose.
    placed.SetParent(targetTrans.Get(), true);
    tween = engine::Tweens::LocalMove(placed, {}, kPutDownTime);
    // The callback runs later, so it holds a checked reference in case the component is gone by
    // then.
    engine::Ref<NpcGiveItem> self(this);
    engine::Tweens::LocalRotate(placed, {0, 0, 0}, kPutDownTime).OnComplete([self] {
        if (self) self->tween.Kill();
    });
}

}  // namespace game
