/*
 * Carries out the reward of the current hint offer. The chapter stores a method name in the popup,
 * and that name leads to one of the callbacks here, which change the chapter's objects directly.
 */
#include "chapters/chapter3/PopUpChapter3.h"

#include "chapters/chapter3/Chapter3.h"
#include "chapters/chapter3/ObjectChapter3.h"
#include "core/player/Player.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/render/Outline.h"
#include "world/games/NoteLane.h"
#include "world/games/RhythmGame.h"
#include "world/locks/NumberRotateLock.h"

namespace game {

namespace {
// Inclusive range in highlightEffects; 0 and 11 on either side belong to the puzzle and the piano.
constexpr int kFirstPieceHighlight = 1;
constexpr int kLastPieceHighlight = 10;
constexpr float kEasyLaneSpeed = 200;
}  // namespace

// These strings must match the reward names that Chapter3 passes to Offer.
void PopUpChapter3::Describe(engine::TypeBuilder<PopUpChapter3>& t) {
    t.Field("chapter3", &PopUpChapter3::chapter3)
        .Method("Callback0", &PopUpChapter3::Callback0)
        .Method("Callback1", &PopUpChapter3::Callback1)
        .Method("Callback2", &PopUpChapter3::Callback2)
        .Method("Callback3", &PopUpChapter3::Callback3);
}

void PopUpChapter3::Callback0() { Player::ins->X2Speed(); }

// The music pieces show through walls.
void PopUpChapter3::Callback1() {
    auto& highlights = chapter3->objectChapter->highlightEffects;
    for (int i = kFirstPieceHighlight; i <= kLastPieceHighlight; ++i)
        engine::At(highlights, i)->mode = engine::OutlineMode::SeeThrough;
}

void PopUpChapter3::Callback2() {
    // Slows or speeds lane 0 alone; the other lanes keep their own speed.
    engine::At(chapter3->objectChapter->rhythmGame->noteLanes, 0)->speed = kEasyLaneSpeed;
}

void PopUpChapter3::Callback3() { chapter3->objectChapter->numberRotateLock->AutoSlove(); }

}  // namespace game
