#pragma once
// The chapter's poses: drone start, scripted targets, teleport and respawn points with their
// current indices, and the check-point objects.
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace game {

class PointManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PointManager>& t);

    static inline engine::Ref<PointManager> ins;

    void OnCreate() override;

    void SetReSpawnPoint(int i) { indexRespawnPoint = i; }
    void SetTeleportPoint(int i) { indexTeleport = i; }
    // World position and rotation of the current respawn / teleport point.
    std::pair<engine::Vector3, engine::Quaternion> GetReSpawnPoint() const;
    std::pair<engine::Vector3, engine::Quaternion> GetTeleportPoint() const;

    engine::Ref<engine::Transform> playerStartPoint;
    engine::Ref<engine::Transform> droneStartPoint;
    std::vector<engine::Ref<engine::Transform>> playerTarget;
    std::vector<engine::Ref<engine::Transform>> teleportPoint;
    int indexTeleport = 0;
    std::vector<engine::Ref<engine::Transform>> respawnPoint;
    int indexRespawnPoint = 0;
    std::vector<engine::Ref<engine::Object>> checkPoint;
};

}  // namespace game
