#pragma once
// One lane of the piano game: its notes (children placed in the scene) ride toward the hit marker;
// a tap hits the next note when it is within the hit window, and a tap outside it or a note past
// the miss line fails the game.
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"

namespace game {

class RhythmGame;

class NoteLane : public engine::Behaviour {
public:
    static constexpr float kSlideTime = 0.25f;
    static constexpr float kBlinkTime = 0.25f;

    static void Describe(engine::TypeBuilder<NoteLane>& t);

    void OnStart() override;
    void OnFixedUpdate() override;

    // Bound to the tap button. Judged only while the lane moves: a tap during a miss's slide or
    // blink would otherwise fail the game a second time.
    void NoteTap();
    // Whether a tap now would hit: the lane moves and its next note is within the hit window.
    bool NoteInWindow() const;
    void Defeat();
    void ReStart();

    std::vector<engine::Ref<engine::Transform>> notes;
    std::vector<engine::AudioClipPtr> noteSfxs;
    engine::AudioClipPtr defeatSfxs;
    engine::Ref<RhythmGame> rhythmGame;
    engine::Vector3 direction{-1, 0, 0};
    engine::Ref<engine::Transform> noteCheck;
    engine::Ref<engine::Transform> noteDead;
    float speed = 1;
    float safeDis = 0;
    bool canmove = true;
    int index = 0;

private:
    engine::Routine Miss();
    engine::Routine DefeatRoutine();
    void ShowNote(bool visible);

    engine::Vector3 startPos;
    // A lane reports its completion once, however often the game is opened again.
    bool reported_ = false;
};

}  // namespace game
