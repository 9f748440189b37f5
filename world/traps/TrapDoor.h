#pragma once
// A machine part that slams out `range` along one local axis after a delay, then slides back
// after another: the moving half of the alien trap.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"
#include "world/doors/Direction.h"

namespace game {

class TrapDoor : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TrapDoor>& t);

    void OnActive();
    void TurnBack();
    // Back to rest at once from any point of the sequence; no event is raised.
    void ResetTrap();

    engine::SceneEvent complete;
    engine::SceneEvent finish;
    engine::Ref<engine::Transform> trapTrans;
    float timeDelay = 0.0f;
    float timeDelayTurnBack = 0.0f;
    float duration = 0.0f;
    float durationTurnBack = 0.0f;
    float range = 0.0f;
    Direction direction = Direction::X;

private:
    engine::Routine Slam();
    engine::Routine Return();

    engine::RoutineHandle routine_;
};

}  // namespace game
