/*
 * Links a revival to handlers found by name. The content check and the run-time call build the
 * same name, "Revive" plus a zero-based respawn index, so three respawn points need Revive0,
 * Revive1 and Revive2. The check reports gaps in a chapter's type, and the call picks the handler
 * for the point that is current at that moment.
 */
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
        .Method("RespawmManager", &ReviveManager::RespawmManager)
        // Each respawn point of the chapter has its handler, run by name after a revival.
        .Check([](const ReviveManager& self, std::vector<engine::CheckProblem>& problems) {
            const PointManager* points = self.pointManager.Get();
            if (!points) return;
            for (size_t i = 0; i < points->respawnPoint.size(); ++i) {
                const std::string name = "Revive" + std::to_string(i);
                if (!self.Type().FindMethod(name))
                    problems.push_back({"pointManager", "no method " + name + " on " + self.TypeName() +
                                                            " for respawn point " + std::to_string(i)});
            }
        });
}

void ReviveManager::RespawmManager() {
    Player::ins->Revive();
    // Copied once, so the logged name and the invoked name cannot differ.
    index = pointManager->indexRespawnPoint;
    engine::Log::Debug("respawn: Revive" + std::to_string(index));
    Invoke("Revive" + std::to_string(index), 0);
}

}  // namespace game
