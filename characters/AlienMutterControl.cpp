#include "characters/AlienMutterControl.h"

#include "audio/ObjectSfx.h"
#include "core/ControlState.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"

namespace game {

void AlienMutterControl::Describe(engine::TypeBuilder<AlienMutterControl>& t) {
    t.Field("mutter", &AlienMutterControl::mutter)
        .Field("sfx", &AlienMutterControl::sfx)
        .Field("timeDelay", &AlienMutterControl::timeDelay)
        .Method("StartMutter", &AlienMutterControl::StartMutter)
        .Method("Mutter", &AlienMutterControl::Mutter)
        .Method("FinishMutter", &AlienMutterControl::FinishMutter);
}

void AlienMutterControl::StartMutter() {
    // One chain at a time: a second one could never be finished.
    StopRoutine(routine_);
    routine_ = StartRoutine(MutterLoop());
}

void AlienMutterControl::Mutter() {
    mutter.Raise();
    sfx->PlayOneShot();
}

void AlienMutterControl::FinishMutter() {
    StopRoutine(routine_);
    routine_ = {};
}

engine::Routine AlienMutterControl::MutterLoop() {
    // Only while the drone is steered; a later return to the drone needs a new start.
    while (Player::ins->controlState == ControlState::DroneControl) {
        Mutter();
        co_await engine::WaitForSeconds{timeDelay};
    }
}

}  // namespace game
