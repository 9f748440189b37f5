#pragma once
// A photo spot: a lock that also poses and shows or hides a group of characters for the photo.
#include <vector>

#include "platform/Object.h"
#include "platform/Transform.h"
#include "world/locks/Lock.h"

namespace game {

class TakePhoto : public Lock {
public:
    static void Describe(engine::TypeBuilder<TakePhoto>& t);

    // Each character takes the world pose of the transform at its index.
    void SetPos();
    void SetActiveNpc(bool isActive);

    std::vector<engine::Ref<engine::Object>> Npcs;
    std::vector<engine::Ref<engine::Transform>> NpcTrans;
};

}  // namespace game
