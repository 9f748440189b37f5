/*
 * Keeps lists of scene transforms and hands out the pose of the currently chosen respawn or
 * teleport point. The setters store just an index, and the list is consulted when a pose is asked
 * for. The latest object created becomes the shared instance.
 */
#include "core/PointManager.h"

#include "platform/EngineError.h"
#include "platform/FieldTraits.h"

namespace game {

void PointManager::Describe(engine::TypeBuilder<PointManager>& t) {
    t.Field("playerStartPoint", &PointManager::playerStartPoint)
        .Field("droneStartPoint", &PointManager::droneStartPoint)
        .Field("playerTarget", &PointManager::playerTarget)
        .Field("teleportPoint", &PointManager::teleportPoint)
        .Field("indexTeleport", &PointManager::indexTeleport)
        .Field("respawnPoint", &PointManager::respawnPoint)
        .Field("indexRespawnPoint", &PointManager::indexRespawnPoint)
        .Field("checkPoint", &PointManager::checkPoint)
        .Method("SetReSpawnPoint", &PointManager::SetReSpawnPoint)
        .Method("SetTeleportPoint", &PointManager::SetTeleportPoint);
}

void PointManager::OnCreate() { ins = this; }

namespace {
std::pair<engine::Vector3, engine::Quaternion> PoseOf(const std::vector<engine::Ref<engine::Transform>>& list, int i) {
    // The index is used against the list here, not when it was set, so the default 0 already needs
    // one entry in the list.
    const engine::Ref<engine::Transform>& t = engine::At(list, i);
    // The pose is read at the time of the call and returned as a copy, so a point that has moved
    // gives its present place, and later moves do not alter the result.
    return {t->Position(), t->Rotation()};
}
}  // namespace

std::pair<engine::Vector3, engine::Quaternion> PointManager::GetReSpawnPoint() const {
    return PoseOf(respawnPoint, indexRespawnPoint);
}

std::pair<engine::Vector3, engine::Quaternion> PointManager::GetTeleportPoint() const {
    return PoseOf(teleportPoint, indexTeleport);
}

}  // namespace game
