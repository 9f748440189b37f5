/*
 * Puts the player back into chapter 1 after a death. The three revive handlers share
 * BackToRespawnPoint, which reads the pose from pointManager, teleports the player and restarts
 * the music, and two of them also repair chapter state around that move.
 */
#include "chapters/chapter1/ReviveChapter1.h"

#include "audio/AudioManager.h"
#include "chapters/chapter1/Chapter1.h"
#include "chapters/chapter1/ObjectChapter1.h"
#include "characters/BrakkaControl.h"
#include "core/PointManager.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"

namespace game {

void ReviveChapter1::Describe(engine::TypeBuilder<ReviveChapter1>& t) {
    t.Field("chapter1", &ReviveChapter1::chapter1)
        .Method("Revive0", &ReviveChapter1::Revive0)
        .Method("Revive1", &ReviveChapter1::Revive1)
        .Method("Revive2", &ReviveChapter1::Revive2);
}

void ReviveChapter1::BackToRespawnPoint() {
    const auto [position, rotation] = pointManager->GetReSpawnPoint();
    Player::ins->PlayerTeleport(position, rotation);
    AudioManager::ins->PlayMusic(0, 1);
}

void ReviveChapter1::Revive0() {
    BackToRespawnPoint();
    Chapter1& chapter = *chapter1;
    // The suit comes off only if the stone was taken and the overlay is still showing; otherwise
    // there is nothing to undo.
    if (chapter.takeWaterStone && chapter.objectChapter->DivingsuitUI->ActiveSelf()) chapter.UnwearDivingsuit();
}

void ReviveChapter1::Revive1() { BackToRespawnPoint(); }

void ReviveChapter1::Revive2() {
    BrakkaControl& brakka = *chapter1->brakkaControl;
    // The creature is put back and can kill again before the player returns; step 4 is set last,
    // once both are in place.
    brakka.SetPosition(0);
    brakka.canKillPLayer = true;
    BackToRespawnPoint();
    chapter1->SetStep(4);
}

}  // namespace game
