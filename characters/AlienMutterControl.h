#pragma once
// Makes a character mutter at a fixed interval while the player steers the drone: an event and
// a one-shot sound each time, until the player is back in the walking body.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace game {

class ObjectSfx;

class AlienMutterControl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<AlienMutterControl>& t);

    void StartMutter();
    void Mutter();
    void FinishMutter();

    engine::SceneEvent mutter;
    engine::Ref<ObjectSfx> sfx;
    float timeDelay = 0.0f;

private:
    engine::Routine MutterLoop();

    engine::RoutineHandle routine_;
};

}  // namespace game
