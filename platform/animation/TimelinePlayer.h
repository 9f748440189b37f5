#pragma once
// A cut-scene clip from content: keyed curves of transforms and camera fields of view over a
// fixed duration, started with Play() and advanced on scaled time until it ends.
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/FieldTraits.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector3.h"

namespace engine {

enum class TimelineProperty { LocalPosition, LocalRotation, LocalScale, Position, Rotation, FieldOfView };

struct TimelineKey {
    static void Describe(TypeBuilder<TimelineKey>& t);
    float time = 0;
    // Rotations are Euler degrees, blended per angle; a field of view keys its angle in x.
    Vector3 value;
};

struct TimelineTrack {
    static void Describe(TypeBuilder<TimelineTrack>& t);
    Ref<Object> target;
    TimelineProperty property = TimelineProperty::LocalPosition;
    std::vector<TimelineKey> keys;  // in time order

    // Linear between keys, held before the first and after the last.
    Vector3 Sample(float time) const;
};

class TimelinePlayer : public Behaviour {
public:
    static void Describe(TypeBuilder<TimelinePlayer>& t);

    void OnCreate() override;
    void OnUpdate() override;

    // Starts the clip from its beginning (again, if it is playing) and poses every track at 0.
    void Play();
    bool IsPlaying() const { return playing_; }
    float Time() const { return time_; }

    float duration = 1;
    std::vector<TimelineTrack> tracks;

private:
    void CheckTracks();
    void Apply(float time);
    void Finish();

    std::vector<bool> usable_;  // tracks that passed the checks of OnCreate
    bool checked_ = false;
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::TimelineProperty> {
    static constexpr std::pair<const char*, engine::TimelineProperty> values[] = {
        {"localPosition", engine::TimelineProperty::LocalPosition},
        {"localRotation", engine::TimelineProperty::LocalRotation},
        {"localScale", engine::TimelineProperty::LocalScale},
        {"position", engine::TimelineProperty::Position},
        {"rotation", engine::TimelineProperty::Rotation},
        {"fieldOfView", engine::TimelineProperty::FieldOfView}};
};
