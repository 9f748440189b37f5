#pragma once
// A drone-touch target that only raises its event, on every touch.
#include "core/ICollisionDrone.h"
#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace game {

class CheckCollisonDrone : public engine::Behaviour, public ICollisionDrone {
public:
    static void Describe(engine::TypeBuilder<CheckCollisonDrone>& t) {
        t.Field("success", &CheckCollisonDrone::success);
    }

    void OnConllisonDrone(engine::Vector3 /*direction*/) override { success.Raise(); }

    engine::SceneEvent success;
};

}  // namespace game
