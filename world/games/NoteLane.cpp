/*
 * Moves the whole lane each physics step and judges taps against notes[index], the next unplayed
 * note. A hit advances index; a bad tap or a note past noteDead clears canmove and leads to
 * Defeat, the latter after the slide in Miss. DefeatRoutine then blinks the note, rewinds through
 * ReStart and tells rhythmGame. Once index reaches the end of notes, the lane reports completion
 * instead.
 */
#include "world/games/NoteLane.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"
#include "world/games/RhythmGame.h"

namespace game {

using engine::Vector3;

void NoteLane::Describe(engine::TypeBuilder<NoteLane>& t) {
    t.Field("notes", &NoteLane::notes)
        .Field("noteSfxs", &NoteLane::noteSfxs)
        .Field("defeatSfxs", &NoteLane::defeatSfxs)
        .Field("rhythmGame", &NoteLane::rhythmGame)
        .Field("direction", &NoteLane::direction)
        .Field("noteCheck", &NoteLane::noteCheck)
        .Field("noteDead", &NoteLane::noteDead)
        .Field("speed", &NoteLane::speed)
        .Field("safeDis", &NoteLane::safeDis)
        .Field("canmove", &NoteLane::canmove)
        .Field("index", &NoteLane::index)
        .Method("NoteTap", &NoteLane::NoteTap)
        .Method("Defeat", &NoteLane::Defeat)
        .Method("ReStart", &NoteLane::ReStart);
}

void NoteLane::OnStart() {
    startPos = GetTransform().Position();
    // Overwrites any scene value: the hit window equals the gap from marker to miss line, so
    // noteCheck at x 0 and noteDead at x -1 give 1.
    safeDis = Vector3::Distance(noteCheck->Position(), noteDead->Position());
    // Unit length makes speed a distance per second; a near-zero direction becomes zero and the
    // lane stands still.
    direction = direction.Magnitude() > 0.00001f ? direction.Normalized() : Vector3{};
}

void NoteLane::OnFixedUpdate() {
    if (!canmove) return;
    engine::Transform& lane = GetTransform();
    lane.SetPosition(lane.Position() + direction * (speed * engine::Time::DeltaTime()));
    if (index < static_cast<int>(notes.size())) {
        // Only x is compared, which suits a lane travelling toward negative x, as the default
        // direction does.
        if (noteDead->Position().x - notes[index]->Position().x > 0) {
            // Cleared before Miss starts, so the next physics step cannot start a second one.
            canmove = false;
            StartRoutine(Miss());
        }
        return;
    }
    if (reported_) return;
    reported_ = true;
    rhythmGame->LaneComplete();
}

bool NoteLane::NoteInWindow() const {
    if (!canmove || index >= static_cast<int>(notes.size())) return false;
    // Early and late count alike: with safeDis 1, a note 0.8 to either side of the marker hits,
    // and exactly 1 still does.
    return Vector3::Distance(notes[index]->Position(), noteCheck->Position()) <= safeDis;
}

void NoteLane::NoteTap() {
    if (!canmove || index >= static_cast<int>(notes.size())) return;
    if (NoteInWindow()) {
        notes[index]->GetObject().SetActive(false);
        rhythmGame->PlaySound(engine::At(noteSfxs, index));
        index += 1;
        return;
    }
    canmove = false;
    Defeat();
}

void NoteLane::Defeat() {
    StartRoutine(DefeatRoutine());
    if (AudioManager::ins && AudioManager::ins->canPlaySound && defeatSfxs)
        rhythmGame->audioSource->PlayOneShot(defeatSfxs);
}

void NoteLane::ReStart() {
    GetTransform().SetPosition(startPos);
    // index equals notes.size() once the last note is hit, hence the cap: 5 notes with index 5
    // restore 0 to 4, and an empty lane gives -1 and no pass.
    const int last = std::min(index, static_cast<int>(notes.size()) - 1);
    for (int i = 0; i <= last; ++i) notes[i]->GetObject().SetActive(true);
    index = 0;
}

void NoteLane::ShowNote(bool visible) {
    if (index < static_cast<int>(notes.size())) notes[index]->GetObject().SetActive(visible);
}

// The missed note slides back onto the marker, so the player sees which one it was.
engine::Routine NoteLane::Miss() {
    engine::Transform& lane = GetTransform();
    const Vector3 start = lane.Position();
    const Vector3 target = start - direction * safeDis;
    float timer = 0;
    while (timer < kSlideTime) {
        timer += engine::Time::DeltaTime();
        lane.SetPosition(Vector3::Lerp(start, target, std::clamp(timer / kSlideTime, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    lane.SetPosition(target);
    Defeat();
}

engine::Routine NoteLane::DefeatRoutine() {
    // Four steps of 0.25 seconds take one second and end with the note visible.
    for (bool visible : {false, true, false, true}) {
        ShowNote(visible);
        co_await engine::WaitForSeconds{kBlinkTime};
    }
    ReStart();
    rhythmGame->Defeat();
}

}  // namespace game
