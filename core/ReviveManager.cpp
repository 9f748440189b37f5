#include "core/ReviveManager.h"

#include "platform/Log.h"

#include <string>

#include "core/PointManager.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"

namespace game {

void ReviveManager::Describe(engine::TypeBuilder<ReviveManager>& t) {
    t.Field("index", &ReviveManager::index)
        .Field("pointManager", &ReviveManager::pointManager)
        .Method("RespawmManager", &ReviveManager::RespawmManager);
}

void ReviveManager::RespawmManager() {
    Player::ins->Revive();
    index = pointManager->indexRespawnPoint;
    engine::Log::Debug("respawn: Revive" + std::to_string(index));
    Invoke("Revive" + std::to_string(index), 0);
}

}  // namespace game
