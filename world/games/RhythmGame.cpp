/*
 * Gathers the lanes' results and turns them into one of two endings. Enabling the object sets its
 * lanes moving; each then reports completion or calls Defeat. Either ending raises its event
 * before deactivating the object, so handlers start while the game is still active.
 */
#include "world/games/RhythmGame.h"

#include "audio/AudioManager.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "world/games/NoteLane.h"

namespace game {

void RhythmGame::Describe(engine::TypeBuilder<RhythmGame>& t) {
    t.Field("success", &RhythmGame::success)
        .Field("defeat", &RhythmGame::defeat)
        .Field("noteLanes", &RhythmGame::noteLanes)
        .Field("audioSource", &RhythmGame::audioSource)
        .Field("indexLaneComplete", &RhythmGame::indexLaneComplete)
        .Method("LaneComplete", &RhythmGame::LaneComplete)
        .Method("Success", &RhythmGame::Success)
        .Method("Defeat", &RhythmGame::Defeat);
}

void RhythmGame::OnEnable() {
    // Runs on every enable, which lets a lane stopped by a failure move again when the game
    // reopens.
    for (const engine::Ref<NoteLane>& lane : noteLanes)
        if (lane) lane->canmove = true;
}

void RhythmGame::PlaySound(engine::AudioClipPtr audioClip) {
    if (!AudioManager::ins || !AudioManager::ins->canPlaySound || !audioClip) return;
    audioSource->PlayOneShot(std::move(audioClip));
}

void RhythmGame::LaneComplete() {
    indexLaneComplete += 1;
    // With 3 lanes only the third report starts the ending, whatever order they finish in.
    if (indexLaneComplete == static_cast<int>(noteLanes.size())) StartRoutine(SuccessRoutine());
}

// Skips the lane count but keeps the same delay.
void RhythmGame::Success() { StartRoutine(SuccessRoutine()); }

void RhythmGame::Defeat() {
    defeat.Raise();
    GetObject().SetActive(false);
}

engine::Routine RhythmGame::SuccessRoutine() {
    co_await engine::WaitForSeconds{kSuccessDelay};
    engine::Log::Debug("success");
    success.Raise();
    GetObject().SetActive(false);
}

}  // namespace game
