/*
 * Carries the lesson's note to the marker, then freezes time until the player taps. OnUpdate does
 * the freezing and NoteTap the release, so the tap button is the way out of the pause.
 */
#include "world/games/RhythmGameTutorial.h"

#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "world/games/NoteLane.h"
#include "world/games/RhythmGame.h"

namespace game {

void RhythmGameTutorial::Describe(engine::TypeBuilder<RhythmGameTutorial>& t) {
    t.Field("rhythmGame", &RhythmGameTutorial::rhythmGame)
        .Field("note", &RhythmGameTutorial::note)
        .Field("noteSfx", &RhythmGameTutorial::noteSfx)
        .Field("direction", &RhythmGameTutorial::direction)
        .Field("noteCheck", &RhythmGameTutorial::noteCheck)
        .Field("speed", &RhythmGameTutorial::speed)
        .Field("TapButtonTutorial", &RhythmGameTutorial::TapButtonTutorial)
        .Field("TapButton", &RhythmGameTutorial::TapButton)
        .Field("canMove", &RhythmGameTutorial::canMove)
        .Method("NoteTap", &RhythmGameTutorial::NoteTap);
}

void RhythmGameTutorial::OnStart() { canMove = true; }

void RhythmGameTutorial::OnUpdate() {
    if (!canMove) return;
    engine::Transform& self = GetTransform();
    self.SetPosition(self.Position() + direction * (speed * engine::Time::DeltaTime()));
    // Only x is compared: with the marker at 0, a note at 0.3 keeps riding and one at 0 or below
    // stops.
    if (noteCheck->Position().x < note->Position().x) return;
    // Snapping removes whatever distance the last frame overstepped.
    note->SetPosition(noteCheck->Position());
    TapButtonTutorial->SetActive(true);
    engine::Time::SetTimeScale(0);
}

void RhythmGameTutorial::NoteTap() {
    RhythmGame& game = *rhythmGame;
    game.PlaySound(noteSfx);
    // Deactivating this object ends its updates; with the note still at the marker, another one
    // would set the time scale back to zero.
    GetObject().SetActive(false);
    TapButton->SetActive(true);
    TapButtonTutorial->SetActive(false);
    engine::At(game.noteLanes, 0)->GetObject().SetActive(true);
    // The scale is global, so the first lane cannot move until it is restored.
    engine::Time::SetTimeScale(1);
}

}  // namespace game
