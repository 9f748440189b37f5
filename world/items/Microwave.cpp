/*
 * Runs a use of the microwave through its animator, which Select enables and CloseDoor disables.
 * The methods in between only play sounds and are registered by name, so that they can be called
 * from outside the code.
 */
#include "world/items/Microwave.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/animation/Animator.h"
#include "world/doors/SingleDoor.h"

namespace game {

void Microwave::Describe(engine::TypeBuilder<Microwave>& t) {
    t.Field("animator", &Microwave::animator)
        .Field("singleDoor", &Microwave::singleDoor)
        .Method("SfxOpenDoor", &Microwave::SfxOpenDoor)
        .Method("SfxUse", &Microwave::SfxUse)
        .Method("SfxCloseDoor", &Microwave::SfxCloseDoor)
        .Method("CloseDoor", &Microwave::CloseDoor);
}

// The event is raised at once, without waiting for the animation. PlaySuccess is not called, so
// soundSuccess and isPlaySound have no effect here.
void Microwave::Select() {
    animator->SetEnabled(true);
    success.Raise();
}

void Microwave::SfxOpenDoor() { AudioManager::ins->PLaySound(std::string(Constant::microwaveopen)); }
void Microwave::SfxUse() { AudioManager::ins->PLaySound(std::string(Constant::microwaveuse)); }
void Microwave::SfxCloseDoor() { AudioManager::ins->PLaySound(std::string(Constant::microwaveclose)); }

void Microwave::CloseDoor() {
    // If the animator stayed enabled, enabling it in the next Select would change nothing.
    animator->SetEnabled(false);
    singleDoor->CloseDoor();
}

}  // namespace game
