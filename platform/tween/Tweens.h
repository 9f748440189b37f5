#pragma once
// Making tweens: generic getter/setter tweens, delayed calls, sequences and transform tweens,
// plus killing by target. Every factory returns the new tween for chaining options; keep a
// TweenHandle to control it later. Tweens start on their own in the next tween phase.
#include <functional>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class Object;
class Component;
class Transform;

enum class RotateMode {
    Shortest,   // turns the short way to the end orientation
    Beyond360,  // turns each Euler angle by its full difference (end 360 on Y: one whole turn)
};

// CubicBezier: after the start, the points come in threes (two controls, then the end of a segment).
enum class PathType { Linear, CatmullRom, CubicBezier };

template <class E>
struct EnumNames;  // content names for enums (platform/FieldTraits.h)

// Beside the enum, so every content field of this type reads its names.
template <>
struct EnumNames<PathType> {
    static constexpr std::pair<const char*, PathType> values[] = {
        {"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}, {"CubicBezier", PathType::CubicBezier}};
};

struct PathOptions {
    PathType type = PathType::Linear;
    // Samples per segment for measuring a curved path, which is then run at constant speed.
    int resolution = 10;
    // Above 0: the transform faces the point this far ahead along the path (a fraction of it).
    float lookAhead = 0;
    Vector3 up = Vector3::Up();
};

class Tweens {
public:
    // A value through a getter and a setter. Unbound: BindTo the component the setter reaches,
    // so the tween dies with it instead of writing to something destroyed.
    static Tween& To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween& To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                     float duration);
    static Tween& To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                     float duration);
    static Tween& To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    static Tween& To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                     float duration);

    // Runs `fn` after `delay` seconds (scaled unless told to ignore the time scale), in the tween phase.
    static Tween& DelayedCall(float delay, std::function<void()> fn);
    static Sequence& NewSequence();

    // Transform tweens are bound to the transform's object: destroying it kills them silently,
    // deactivating it does not stop them.
    static Tween& Move(Transform& target, Vector3 end, float duration);
    static Tween& LocalMove(Transform& target, Vector3 end, float duration);
    // `endEuler` in degrees.
    static Tween& Rotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween& LocalRotate(Transform& target, Vector3 endEuler, float duration,
                              RotateMode mode = RotateMode::Shortest);
    // Turns so that the forward axis points at `worldPoint` (as seen from where the tween starts).
    static Tween& LookAt(Transform& target, Vector3 worldPoint, float duration, Vector3 up = Vector3::Up());
    static Tween& Scale(Transform& target, Vector3 end, float duration);
    static Tween& Scale(Transform& target, float end, float duration);

    // Shakes the local position (strength in units per axis) or the local rotation (degrees per
    // axis) around the start value and ends exactly on it. `vibrato`: shakes per second;
    // `randomness`: degrees of change in direction between shakes (0: straight back and forth);
    // `snapping`: whole units; `fadeOut`: the shakes die down towards the end.
    static Tween& ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween& ShakePosition(Transform& target, float duration, float strength = 1, int vibrato = 10,
                                float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween& ShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
    static Tween& ShakeRotation(Transform& target, float duration, float strength = 90, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);

    // Hops `jumps` times of height `power` (world Y) while moving to the world position `end`.
    static Tween& Jump(Transform& target, Vector3 end, float power, int jumps, float duration);
    // Runs from the current position through `points` (world, or local for LocalPath).
    static Tween& Path(Transform& target, const std::vector<Vector3>& points, float duration, PathOptions options = {});
    static Tween& LocalPath(Transform& target, const std::vector<Vector3>& points, float duration,
                            PathOptions options = {});

    // Each returns how many tweens it killed. Kill(object) reaches tweens bound to the object, its
    // transform or any of its components; Kill(component) those bound to that component.
    static int KillAll(bool complete = false);
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static int Kill(const Component& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static bool IsTweening(const Component& target);
};

}  // namespace engine
