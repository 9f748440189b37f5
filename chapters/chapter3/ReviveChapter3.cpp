/*
 * Returns the player to the respawn pose after a death in chapter 3 and rewinds the scene as far
 * as the handler needs. Revive0 resets Varnholt before the teleport and hands control back after
 * it, Revive1 resets nothing, and Revive2 decides by the chapter's current step. All three go
 * through Teleport, which asks the point manager for the pose at that moment, and then set the
 * music.
 */
#include "chapters/chapter3/ReviveChapter3.h"

#include "audio/AudioManager.h"
#include "chapters/chapter3/Chapter3.h"
#include "characters/ScourellaControl.h"
#include "characters/VarnholtControl.h"
#include "common/Constant.h"
#include "core/PointManager.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"
#include "platform/animation/Animator.h"
#include "ui/PopUpChapter.h"
#include "ui/UIManager.h"

namespace game {

void ReviveChapter3::Describe(engine::TypeBuilder<ReviveChapter3>& t) {
    t.Field("chapter3", &ReviveChapter3::chapter3)
        .Method("Revive0", &ReviveChapter3::Revive0)
        .Method("Revive1", &ReviveChapter3::Revive1)
        .Method("Revive2", &ReviveChapter3::Revive2);
}

void ReviveChapter3::Teleport() {
    const auto [position, rotation] = pointManager->GetReSpawnPoint();
    Player::ins->PlayerTeleport(position, rotation);
}

void ReviveChapter3::Revive0() {
    Chapter3& chapter = *chapter3;
    chapter.varnholtControl->SetPosition(0);
    chapter.popUpChapter->CanDisplayPopUp(true);
    Teleport();
    AudioManager::ins->PlayMusic(5, 0.5f);
    UIManager::ins->OnControl(true);
}

void ReviveChapter3::Revive1() {
    Teleport();
    AudioManager::ins->PlayMusic(0, 1);
}

void ReviveChapter3::Revive2() {
    Chapter3& chapter = *chapter3;
    if (chapter.step > kThreatStep) {
        Teleport();
        AudioManager::ins->PlayMusic(0, 1);
        return;
    }
    ScourellaControl& scourella = *chapter.scourellaControl;
    // A chase still running from before the death (the player died of something else) would
    // pull her off her waypoint again.
    scourella.Stop();
    scourella.SetPosition(0);
    scourella.canKillPLayer = true;
    scourella.animator->Play(Constant::OnGround);
    Teleport();
    AudioManager::ins->PlayMusic(0, 1);
    // Comes last, once Scourella and the player are back in place, because the replayed threat
    // starts from those positions.
    chapter.SetStep(kThreatStep);
}

}  // namespace game
