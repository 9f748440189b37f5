/*
 * Pairs two lists by index to place the characters, and switches the same characters on or off as
 * a separate step.
 */
#include "world/locks/TakePhoto.h"

#include <cstddef>
#include <iterator>

#include "platform/EngineError.h"
#include "platform/FieldTraits.h"

namespace game {

void TakePhoto::Describe(engine::TypeBuilder<TakePhoto>& t) {
    t.Field("Npcs", &TakePhoto::Npcs)
        .Field("NpcTrans", &TakePhoto::NpcTrans)
        .Method("SetPos", &TakePhoto::SetPos)
        .Method("SetActiveNpc", &TakePhoto::SetActiveNpc);
}

void TakePhoto::SetPos() {
    // Npcs sets the count, so NpcTrans needs at least as many entries; with 3 characters and 5
    // poses the last two poses are unused.
    for (std::ptrdiff_t i = 0; i < std::ssize(Npcs); ++i) {
        engine::Transform& pose = *engine::At(NpcTrans, i);
        engine::Transform& npc = engine::At(Npcs, i)->GetTransform();
        npc.SetPosition(pose.Position());
        npc.SetRotation(pose.Rotation());
    }
}

void TakePhoto::SetActiveNpc(bool isActive) {
    for (const auto& npc : Npcs) npc->SetActive(isActive);
}

}  // namespace game
