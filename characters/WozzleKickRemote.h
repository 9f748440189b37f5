#pragma once
// The friendly character's kick of the drone's remote: the kick is an animator action, and its
// animation event sends the remote flying to a target pose over one second.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Animator;
}

namespace game {

class WozzleKickRemote : public engine::Behaviour {
public:
    static constexpr float kFlightTime = 1;

    static void Describe(engine::TypeBuilder<WozzleKickRemote>& t);

    void KickRemote();
    // Animation event of the kick. A second flight started during the first runs beside it.
    void MoveRemote();

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> targetTrans;
    engine::Ref<engine::Transform> remoteTrans;

private:
    engine::Routine Flight();
};

}  // namespace game
