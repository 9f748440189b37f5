/*
 * Plays keyed tracks onto their target objects. CheckTracks marks which tracks can be used, Play
 * rewinds and poses them at time 0, and OnUpdate moves the clock forward and poses them again
 * until the duration is reached. Both go through Apply, which samples each usable track and writes
 * the value to the transform or camera. The last pose stays in place when the clip ends.
 */
#include "platform/animation/TimelinePlayer.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"

namespace engine {

void TimelineKey::Describe(TypeBuilder<TimelineKey>& t) {
    t.Field("time", &TimelineKey::time).Field("value", &TimelineKey::value);
}

void TimelineTrack::Describe(TypeBuilder<TimelineTrack>& t) {
    t.Field("target", &TimelineTrack::target)
        .Field("property", &TimelineTrack::property)
        .Field("keys", &TimelineTrack::keys);
}

Vector3 TimelineTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than the time. The early returns above ensure that it
    // exists and has a key before it, and its later time keeps the divisor below above zero even
    // when keys share a time. Keys at 1 and 3 with x 10 and 20, sampled at 1.5, give u 0.25 and x
    // 12.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const TimelineKey& k) { return t < k.time; });
    auto prev = next - 1;
    const float u = (time - prev->time) / (next->time - prev->time);
    return Vector3::LerpUnclamped(prev->value, next->value, u);
}

void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& t) {
    t.Field("duration", &TimelinePlayer::duration)
        .Field("tracks", &TimelinePlayer::tracks)
        .Method("Play", &TimelinePlayer::Play);
}

void TimelinePlayer::OnCreate() { CheckTracks(); }

// A broken track is reported once, naming the player and the track, and left out; the rest play.
void TimelinePlayer::CheckTracks() {
    checked_ = true;
    // One flag per track, matched by index in Apply.
    usable_.assign(tracks.size(), true);
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        std::string fault;
        // The first fault found is the one reported. The target is tested before the camera lookup
        // because that lookup goes through it. Keys with equal times count as ordered.
        if (!track.target)
            fault = "has no target";
        else if (track.keys.empty())
            fault = "has no keys";
        else if (!std::is_sorted(track.keys.begin(), track.keys.end(),
                                 [](const TimelineKey& a, const TimelineKey& b) { return a.time < b.time; }))
            fault = "has keys out of time order";
        else if (track.property == TimelineProperty::FieldOfView && !track.target->GetComponent<Camera>())
            fault = "keys a field of view on an object without a Camera";
        if (fault.empty()) continue;
        usable_[i] = false;
        Log::Error("timeline: track " + std::to_string(i) + " of " + DebugPath() + " " + fault + "; it is left out");
    }
}

void TimelinePlayer::Play() {
    // Played on an object that was never active: its tracks have not been checked yet.
    if (!checked_) CheckTracks();
    playing_ = true;
    time_ = 0;
    Log::Debug("timeline: " + GetObject().Path() + " started");
    Apply(0);
    // A clip without length is posed once and is already over when Play returns.
    if (duration <= 0) Finish();
}

void TimelinePlayer::OnUpdate() {
    if (!playing_) return;
    // Capped so that the final pose is sampled exactly at the duration: at 0.98 of a 1 second
    // clip, a step of 0.05 gives 1, not 1.03. Keys later than the duration are therefore never
    // reached.
    time_ = std::min(time_ + engine::Time::DeltaTime(), duration);
    Apply(time_);
    if (time_ >= duration) Finish();
}

void TimelinePlayer::Finish() {
    playing_ = false;
    Log::Debug("timeline: " + GetObject().Path() + " ended");
}

void TimelinePlayer::Apply(float time) {
    // Tracks are applied in list order, so when two drive the same property of one object, the
    // later one wins.
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (!usable_[i]) continue;
        const TimelineTrack& track = tracks[i];
        Object* target = track.target.Get();
        if (!target) continue;  // destroyed since the clip was made
        const Vector3 v = track.Sample(time);
        Transform& tf = target->GetTransform();
        switch (track.property) {
            case TimelineProperty::LocalPosition: tf.SetLocalPosition(v); break;
            case TimelineProperty::LocalRotation: tf.SetLocalRotation(Quaternion::Euler(v)); break;
            case TimelineProperty::LocalScale: tf.SetLocalScale(v); break;
            case TimelineProperty::Position: tf.SetPosition(v); break;
            case TimelineProperty::Rotation: tf.SetRotation(Quaternion::Euler(v)); break;
            case TimelineProperty::FieldOfView:
                // The camera is looked up on every pose, so one removed during the clip is passed
                // over.
                if (Ref<Camera> camera = target->GetComponent<Camera>()) camera->fieldOfView = v.x;
                break;
        }
    }
}

}  // namespace engine
