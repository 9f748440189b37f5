/*
 * Gives the door kinds their shared helpers for reaching a leaf, switching the gate and playing a
 * sound.
 */
#include "world/doors/Door.h"

#include "audio/AudioManager.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/navigation/NavMeshGate.h"

namespace game {

void Door::Describe(engine::TypeBuilder<Door>& t) {
    t.Field("doors", &Door::doors)
        .Field("duration", &Door::duration)
        .Field("soundID", &Door::soundID)
        .Field("gate", &Door::gate)
        .Method("OpenDoor", &Door::OpenDoor)
        .Method("SetDoor", &Door::SetDoor)
        .Method("CloseDoor", &Door::CloseDoor);
}

// The sliding and swinging kinds ask for leaf 0, the double door for 0 and 1, so the content must
// list that many.
engine::Transform& Door::Leaf(int index) const { return *engine::At(doors, index); }

void Door::OpenWay(bool open) {
    // A door without a gate still moves its leaves.
    if (gate) gate->SetOpen(open);
}

void Door::PlaySound(const std::string& key) { AudioManager::ins->PLaySound(key); }

}  // namespace game
