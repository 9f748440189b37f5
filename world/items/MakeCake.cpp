/*
 * Moves the cake corner forward by showing and hiding the entries of `steps`, which needs four of
 * them. Flour swaps entry 0 for 1 and Milk swaps 1 for 2; Stir hides 2, CanTakeCake shows 3, and
 * TakeCake hides it again together with the cake. The methods do not test the order themselves, so
 * it rests on which place is shown.
 */
#include "world/items/MakeCake.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/player/Player.h"
#include "core/player/PlayerItem.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/animation/Animator.h"

namespace game {

void MakeCake::Describe(engine::TypeBuilder<MakeCake>& t) {
    t.Field("animator", &MakeCake::animator)
        .Field("steps", &MakeCake::steps)
        .Field("Cake", &MakeCake::Cake)
        .Method("Flour", &MakeCake::Flour)
        .Method("Milk", &MakeCake::Milk)
        .Method("Stir", &MakeCake::Stir)
        .Method("CanTakeCake", &MakeCake::CanTakeCake)
        .Method("TakeCake", &MakeCake::TakeCake)
        .Method("SfxFlour", &MakeCake::SfxFlour)
        .Method("SfxMilk", &MakeCake::SfxMilk)
        .Method("SfxStir", &MakeCake::SfxStir);
}

// The animator may still be disabled at the first step, so it is enabled before the state is
// played; later steps find it on.
void MakeCake::PlayStep(std::string_view state) {
    if (!animator->Enabled()) animator->SetEnabled(true);
    animator->Play(state);
}

void MakeCake::Flour() {
    PlayStep(Constant::Flour);
    engine::At(steps, 1)->SetActive(true);
    engine::At(steps, 0)->SetActive(false);
    // This 1 is a hand item, the one FlourBag::Success gives, and not an index into `steps`.
    Player::ins->playerItem->ReturnItem(1);
}

void MakeCake::Milk() {
    PlayStep(Constant::Milk);
    engine::At(steps, 2)->SetActive(true);
    engine::At(steps, 1)->SetActive(false);
    Player::ins->playerItem->ReturnItem(2);
}

// Shows no next place: the cake's place appears only when CanTakeCake is called.
void MakeCake::Stir() {
    PlayStep(Constant::Stir);
    engine::At(steps, 2)->SetActive(false);
    Player::ins->playerItem->ReturnItem(3);
}

void MakeCake::CanTakeCake() { engine::At(steps, 3)->SetActive(true); }

void MakeCake::TakeCake() {
    Cake->SetActive(false);
    engine::At(steps, 3)->SetActive(false);
    Player::ins->playerItem->GetItem(kCakeHandItem);
}

void MakeCake::SfxFlour() { AudioManager::ins->PLaySound(std::string(Constant::flourdrop)); }
void MakeCake::SfxMilk() { AudioManager::ins->PLaySound(std::string(Constant::milkpour)); }
void MakeCake::SfxStir() { AudioManager::ins->PLaySound(std::string(Constant::cakestir)); }

}  // namespace game
