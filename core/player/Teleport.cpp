/*
 * A press plays the click, asks the point registry for its current pose and hands that to the
 * player, which moves the drone with its collider switched off.
 */
#include "core/player/Teleport.h"

#include <string>

#include "audio/AudioManager.h"
#include "core/ChapterManager.h"
#include "common/Constant.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace game {

void Teleport::Describe(engine::TypeBuilder<Teleport>& t) {
    t.Field("player", &Teleport::player)
        .Field("pointManager", &Teleport::pointManager)
        .Method("OnTeleport", &Teleport::OnTeleport);
}

void Teleport::OnStart() {
    player = Player::ins;
    FindPointManager();
}

void Teleport::FindPointManager() {
    if (GameManager::ins && GameManager::ins->chapterManager)
        pointManager = GameManager::ins->chapterManager->pointManager;
    // Tests the result and not the path to it, so a chapter manager whose own registry is still
    // empty also falls back to the scene's.
    if (!pointManager) pointManager = PointManager::ins;
}

void Teleport::OnTeleport() {
    if (!pointManager) FindPointManager();
    if (AudioManager::ins) AudioManager::ins->PLaySound(std::string(Constant::click));
    if (!pointManager) {
        // A scene without teleport poses: the press still clicks, the drone stays where it is.
        engine::Log::Warning("Teleport on '" + GetObject().Path() + "': no point registry, the drone stays");
        return;
    }
    const auto [pos, rot] = pointManager->GetTeleportPoint();
    // There is no check of who has the controls: the drone moves whether or not it is being
    // driven.
    player->DroneTeleport(pos, rot);
}

}  // namespace game
