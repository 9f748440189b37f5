#pragma once
// After a paid revival: revives the player and runs the chapter's respawn handler
// "Revive" + the current respawn index, by name. Each chapter derives its handlers from it.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class PointManager;

class ReviveManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ReviveManager>& t);

    void RespawmManager();

    int index = 0;
    engine::Ref<PointManager> pointManager;
};

}  // namespace game
