/*
 * Returns the player to the respawn pose in chapter 2 and lets the chapter restart a wait that a
 * death cut short.
 */
#include "chapters/chapter2/ReviveChapter2.h"

#include "audio/AudioManager.h"
#include "chapters/chapter2/Chapter2.h"
#include "core/PointManager.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"

namespace game {

void ReviveChapter2::Describe(engine::TypeBuilder<ReviveChapter2>& t) {
    t.Field("chapter2", &ReviveChapter2::chapter2)
        .Method("Revive0", &ReviveChapter2::Revive0)
        .Method("Revive1", &ReviveChapter2::Revive1);
}

void ReviveChapter2::BackToRespawnPoint() {
    const auto [position, rotation] = pointManager->GetReSpawnPoint();
    Player::ins->PlayerTeleport(position, rotation);
    AudioManager::ins->PlayMusic(0, 1);
    // Comes after the teleport: a restarted wait gives up at once if the player is still marked
    // dead.
    chapter2->CheckStepAfterRevive();
}

void ReviveChapter2::Revive0() {
    BackToRespawnPoint();
    // Changed after the move, so this revive's pose was read beforehand.
    chapter2->pointManager->indexTeleport = kFirstTeleport;
}

void ReviveChapter2::Revive1() { BackToRespawnPoint(); }

}  // namespace game
