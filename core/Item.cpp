/*
 * Selecting an item ends in one shared step, the optional sound and then the event.
 */
#include "core/Item.h"

#include "audio/AudioManager.h"

namespace game {

void Item::Describe(engine::TypeBuilder<Item>& t) {
    t.Field("success", &Item::success)
        .Field("soundSuccess", &Item::soundSuccess)
        .Field("isPlaySound", &Item::isPlaySound)
        .Method("Select", &Item::Select)
        .Method("IsPlaySound", &Item::IsPlaySound);
}

void Item::PlaySuccess() {
    // An empty name or a cleared flag skips only the sound; `success` is raised regardless.
    if (isPlaySound && !soundSuccess.empty()) AudioManager::ins->PLaySound(soundSuccess);
    success.Raise();
}

void Item::Select() { PlaySuccess(); }

}  // namespace game
