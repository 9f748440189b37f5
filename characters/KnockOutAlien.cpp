/*
 * Drives an alien's animator through two poses, one set at the start and one when KnockOut is
 * called. Both set ActionType before firing the trigger, so the new value is in place when the
 * animator reacts.
 */
#include "characters/KnockOutAlien.h"

#include <string>

#include "audio/AudioManager.h"
#include "characters/ActionReferences.h"
#include "core/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/animation/Animator.h"

namespace game {

void KnockOutAlien::Describe(engine::TypeBuilder<KnockOutAlien>& t) {
    t.Field("animator", &KnockOutAlien::animator).Method("KnockOut", &KnockOutAlien::KnockOut);
}

void KnockOutAlien::OnStart() {
    if (!HasReferences(*this, "the alien's start", {{"animator", animator.Get()}})) return;
    animator->SetInteger(Constant::ActionType, 0);
    animator->SetTrigger(Constant::IsAction);
}

void KnockOutAlien::KnockOut() {
    if (!HasReferences(*this, "KnockOut", {{"animator", animator.Get()}})) return;
    animator->SetInteger(Constant::ActionType, 1);
    animator->SetTrigger(Constant::IsAction);
    // Sound is optional: without an audio manager the knock-out still plays, whereas a missing
    // animator ends the method above.
    if (AudioManager::ins) AudioManager::ins->PLaySound(std::string(Constant::punch));
}

}  // namespace game
