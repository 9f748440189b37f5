// The transform tweens behind the Tweens factories: moves, rotations, scale, shakes, jumps, paths.
#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"

namespace engine {

namespace {

// Turns k times as far about the same axis: a 30 degree turn with k = 3 becomes 90 degrees, and k
// = 0 gives no turn.
Quaternion Power(Quaternion q, float k) {
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    return Quaternion::AngleAxis(angle * k, axis);
}

// Builds a vector tween from a getter and setter pair, so position, local position and scale share
// one path. The lambdas hold a Ref, and the binding to the target ends the tween once the target
// is gone, before they are called again.
Tween& MoveLike(Transform& target, Vector3 end, float duration, Vector3 (Transform::*get)() const,
                void (Transform::*set)(Vector3)) {
    Ref<Transform> t(&target);
    return TweenSystem::Current()
        .Make<ValueTween<Vector3>>([t, get] { return ((*t).*get)(); }, [t, set](Vector3 v) { ((*t).*set)(v); },
                                   end, duration)
        .BindTo(target);
}

// A turn to an orientation given by Euler angles (or by a point to look at).
class RotationTween : public Tween {
public:
    // Only stores the request. The starting orientation is read in ReadStart, so a delayed or
    // nested tween starts from wherever the target is by then.
    RotationTween(Transform& target, bool local, Vector3 endEuler, float duration, RotateMode mode)
        : Tween(duration), target_(&target), local_(local), endEuler_(endEuler), mode_(mode) {}

    // Switches the tween to a world point as its goal; endEuler_ and mode_ then no longer matter.
    // The direction is worked out when the tween starts, from the target's position at that time.
    static RotationTween& LookingAt(RotationTween& t, Vector3 point, Vector3 up) {
        t.lookAt_ = true;
        t.lookPoint_ = point;
        t.up_ = up;
        return t;
    }

protected:
    void ReadStart() override {
        Transform& t = *target_;
        start_ = local_ ? t.LocalRotation() : t.Rotation();
        if (lookAt_) {
            const Vector3 dir = lookPoint_ - t.Position();
            // A point at the target's own position gives no direction to look in, so the target
            // keeps its orientation.
            end_ = dir.SqrMagnitude() > 1e-12f ? Quaternion::LookRotation(dir, up_) : start_;
            return;
        }
        startEuler_ = start_.EulerAngles();
        const Vector3 e = IsRelative() ? startEuler_ + endEuler_ : endEuler_;
        end_ = Quaternion::Euler(e);
        // Kept as a plain difference of angles, so full turns survive: from 10 to 370 degrees the
        // change is 360, although both ends are the same orientation.
        change_ = e - startEuler_;
    }

    void Render(float eased, int loop) override {
        // Loops of the other types all run over the same range, so the loop number matters to
        // Incremental alone.
        const int k = GetLoopType() == LoopType::Incremental ? loop : 0;
        Quaternion q;
        // Blending angles lets the target make more than one turn, which a blend between two
        // quaternions cannot express. The exact end value is used at 1, so no rounding from the
        // sum is left behind.
        if (mode_ == RotateMode::Beyond360 && !lookAt_) {
            q = (k == 0 && eased == 1.0f) ? end_
                                          : Quaternion::Euler(startEuler_ + change_ * (static_cast<float>(k) + eased));
        } else if (k == 0) {
            q = TweenValue<Quaternion>::Mix(start_, end_, eased);
        } else {
            // Each loop turns on by the same world-frame step.
            const Quaternion step = end_ * Quaternion::Inverse(start_);
            // The start of loop k is the first start turned on k times. For a turn from 0 to 90
            // degrees about one axis, loop 2 runs from 180 to 270.
            const Quaternion from = Power(step, static_cast<float>(k)) * start_;
            q = TweenValue<Quaternion>::Mix(from, step * from, eased);
        }
        if (local_)
            target_->SetLocalRotation(q);
        else
            target_->SetRotation(q);
    }

private:
    Ref<Transform> target_;
    bool local_;
    // The final angles, or the amount to add to the starting angles when the tween is relative.
    Vector3 endEuler_;
    RotateMode mode_;
    bool lookAt_ = false;
    Vector3 lookPoint_;
    Vector3 up_ = Vector3::Up();
    Quaternion start_, end_;
    // Filled for turns given by angles; a look-at turn uses start_ and end_ alone.
    Vector3 startEuler_, change_;
};

// Shakes run through offsets drawn when the tween is made: each points roughly away from the
// last (turned by up to `randomness` degrees), scaled per axis by the strength, and the walk ends
// back at zero.
class ShakeTween : public Tween {
public:
    // All random numbers are drawn here, so each loop or restart repeats the same walk.
    ShakeTween(Transform& target, bool rotation, float duration, Vector3 strength, int vibrato, float randomness,
               bool snapping, bool fadeOut, Random& rng)
        : Tween(duration), target_(&target), rotation_(rotation), snapping_(snapping) {
        // vibrato counts shakes per second: 10 over 0.5 s gives 5. At least two are made, however
        // short the tween.
        const int shakes = std::max(2, static_cast<int>(std::lround(std::max(vibrato, 1) * duration)));
        // Axes without strength are left out of the directions, so that the shake keeps its full
        // size on the remaining axes.
        const Vector3 mask{strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f, strength.z != 0 ? 1.0f : 0.0f};
        offsets_.reserve(static_cast<size_t>(shakes) + 2);
        offsets_.push_back({});
        // The fallback points evenly along the axes in use, for a random direction that has
        // nothing left after masking.
        Vector3 dir = Masked(rng.OnUnitSphere(), mask, Vector3::Scale(Vector3::One(), mask).Normalized());
        for (int i = 0; i < shakes; ++i) {
            // Fades in equal steps: with 5 shakes the factors are 1, 0.8, 0.6, 0.4 and 0.2.
            const float decay = fadeOut ? static_cast<float>(shakes - i) / static_cast<float>(shakes) : 1.0f;
            offsets_.push_back(Vector3::Scale(dir, strength) * decay);
            dir = Next(dir, randomness, mask, rng);
        }
        offsets_.push_back({});
    }

protected:
    void ReadStart() override {
        startPosition_ = target_->LocalPosition();
        startRotation_ = target_->LocalRotation();
    }

    // The loop number is ignored, so Incremental loops shake around the same start and do not
    // drift.
    void Render(float eased, int) override {
        const float u = Mathf::Clamp01(eased);
        // Both ends write the start value itself, so the target comes to rest exactly where it
        // began.
        if (u >= 1.0f || u <= 0.0f) {
            Write({});
            return;
        }
        // Spreads progress evenly over the gaps between offsets. With 5 shakes there are 7 offsets
        // and 6 gaps, so u = 0.25 gives 1.5, halfway between offsets 1 and 2.
        const float s = u * static_cast<float>(offsets_.size() - 1);
        // Rounding can lift s to the last index even when u is below 1; the cap keeps i + 1 inside
        // the list.
        const auto i = std::min(static_cast<size_t>(s), offsets_.size() - 2);
        Write(Vector3::LerpUnclamped(offsets_[i], offsets_[i + 1], s - static_cast<float>(i)));
    }

private:
    // Drops the unused axes and restores unit length. A vector lying wholly on unused axes comes
    // out as zero and is replaced by the fallback.
    static Vector3 Masked(Vector3 v, Vector3 mask, Vector3 fallback) {
        const Vector3 m = Vector3::Scale(v, mask).Normalized();
        return m == Vector3::Zero() ? fallback : m;
    }

    static Vector3 Next(Vector3 dir, float randomness, Vector3 mask, Random& rng) {
        const Vector3 back = -dir;
        // The cross product is perpendicular to dir, so the turn below tilts the reversed
        // direction by the full angle. It is zero when the random vector is parallel to dir, hence
        // the second try with the up axis.
        Vector3 axis = Vector3::Cross(dir, rng.OnUnitSphere()).Normalized();
        if (axis == Vector3::Zero()) axis = Vector3::Cross(dir, Vector3::Up()).Normalized();
        // With a randomness of 0 the shake goes straight back and forth along one line.
        const float angle = rng.Range(-randomness, randomness);
        return Masked(Quaternion::AngleAxis(angle, axis) * back, mask, back);
    }

    void Write(Vector3 offset) {
        if (rotation_) {
            // The offset is read as degrees and applied on the right, so it turns about the
            // target's own starting axes.
            target_->SetLocalRotation(offset == Vector3::Zero() ? startRotation_
                                                                : startRotation_ * Quaternion::Euler(offset));
            return;
        }
        // Returns before snapping, so a start position off the whole-number grid is restored
        // unrounded.
        if (offset == Vector3::Zero()) {
            target_->SetLocalPosition(startPosition_);
            return;
        }
        Vector3 p = startPosition_ + offset;
        // Rounds the resulting position, not the offset, so the target sits on whole units during
        // the shake.
        if (snapping_) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        target_->SetLocalPosition(p);
    }

    Ref<Transform> target_;
    bool rotation_;
    bool snapping_;
    std::vector<Vector3> offsets_;
    Vector3 startPosition_;
    Quaternion startRotation_;
};

// Moves in world space along a straight line, with hops added on the y axis.
class JumpTween : public Tween {
public:
    JumpTween(Transform& target, Vector3 end, float power, int jumps, float duration)
        : Tween(duration), target_(&target), endValue_(end), power_(power), jumps_(std::max(jumps, 1)) {}

protected:
    void ReadStart() override {
        start_ = target_->Position();
        end_ = IsRelative() ? start_ + endValue_ : endValue_;
    }

    void Render(float eased, int loop) override {
        const Vector3 change = end_ - start_;
        const float k = GetLoopType() == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        // Incremental loops each begin where the one before landed: a jump from 0 to 4 runs from 8
        // to 12 in loop 2.
        const Vector3 from = start_ + change * k;
        Vector3 p = TweenValue<Vector3>::Mix(from, from + change, eased);
        // Each hop is a parabola that lands on the straight line from start to end.
        const float hops = Mathf::Clamp01(eased) * static_cast<float>(jumps_);
        // Progress within the current hop. With 2 jumps and power 3, eased 0.25 gives f = 0.5 and
        // a height of 3 * 4 * 0.25 = 3, the peak; eased 0.5 gives f = 0, back on the line.
        const float f = hops - std::floor(hops);
        if (eased < 1.0f) p.y += power_ * 4.0f * f * (1.0f - f);
        target_->SetPosition(p);
    }

private:
    Ref<Transform> target_;
    Vector3 endValue_;
    float power_;
    int jumps_;
    Vector3 start_, end_;
};

// Follows a path at a speed set by the ease, not by the spacing of the points. ReadStart joins the
// start position to the waypoints and measures the curve; Render then looks up positions by
// fraction of the measured length.
class PathTween : public Tween {
public:
    PathTween(Transform& target, bool local, const std::vector<Vector3>& points, float duration, PathOptions options)
        : Tween(duration), target_(&target), local_(local), waypoints_(points.begin(), points.end()), options_(options) {
        // Measure divides by this number.
        options_.resolution = std::max(options_.resolution, 1);
    }

protected:
    void ReadStart() override {
        const Vector3 start = local_ ? target_->LocalPosition() : target_->Position();
        points_.reserve(waypoints_.size() + 1);
        points_.assign(1, start);
        // Relative points are each offset from the start, not from the point before: from x = 1,
        // offsets 2 and 4 give 3 and 5.
        for (const Vector3& p : waypoints_) points_.push_back(IsRelative() ? start + p : p);
        if (options_.type == PathType::CubicBezier) {
            // From the start, points come in threes: two controls, then the segment's end. Points
            // left over run straight.
            ends_.assign(1, 0);
            const int last = static_cast<int>(points_.size()) - 1;
            int i = 0;
            while (i < last) {
                // With 7 waypoints last is 7, so the ends are 0, 3, 6 and 7: two curves and one
                // straight piece.
                i = i + 3 <= last ? i + 3 : i + 1;
                ends_.push_back(i);
            }
        }
        // Has to come last, as it walks the segments described by points_ and ends_.
        Measure();
    }

    void Render(float eased, int loop) override {
        // Eases that overshoot are held at the ends of the path.
        const float u = Mathf::Clamp01(eased);
        Vector3 shift;
        // Each Incremental loop is moved on by the distance from the path's first point to its
        // last.
        if (GetLoopType() == LoopType::Incremental) shift = (points_.back() - points_.front()) * static_cast<float>(loop);
        const Vector3 p = At(u) + shift;
        if (local_)
            target_->SetLocalPosition(p);
        else
            target_->SetPosition(p);
        if (options_.lookAhead <= 0) return;
        Vector3 dir = At(std::min(u + options_.lookAhead, 1.0f)) + shift - p;
        // At the end of the path the point ahead is the current one, so the direction comes from
        // behind: with lookAhead 0.1 and u = 1 it runs from the point at 0.9 to the end.
        if (dir.SqrMagnitude() < 1e-12f) dir = p - (At(std::max(u - options_.lookAhead, 0.0f)) + shift);
        // Too short to give a direction either way, so the rotation stays as it was.
        if (dir.SqrMagnitude() < 1e-12f) return;
        const Quaternion q = Quaternion::LookRotation(dir, options_.up);
        if (local_)
            target_->SetLocalRotation(q);
        else
            target_->SetRotation(q);
    }

private:
    struct Sample {
        float s;        // curve parameter: segment index plus the fraction within it
        double length;  // path length from the start up to here
    };

    // Also answers for one index past either end by mirroring the neighbouring point, because the
    // smooth curve needs a point on both sides of a segment. With points at 0 and 2, index -1
    // gives -2.
    Vector3 Point(int i) const {
        const int last = static_cast<int>(points_.size()) - 1;
        if (i < 0) return points_[0] * 2.0f - points_[std::min(1, last)];
        if (i > last) return points_[last] * 2.0f - points_[std::max(last - 1, 0)];
        return points_[i];
    }

    int Segments() const {
        if (options_.type == PathType::CubicBezier) return static_cast<int>(ends_.size()) - 1;
        return static_cast<int>(points_.size()) - 1;
    }

    // Needs at least one segment: the range for i would be empty otherwise. Measure does not call
    // it without segments, and At returns early for a lone point.
    Vector3 Curve(float s) const {
        const int segments = Segments();
        // The very end belongs to the last segment: with 3 segments, s = 3 gives i = 2 and f = 1.
        const int i = std::clamp(static_cast<int>(std::floor(s)), 0, segments - 1);
        const float f = s - static_cast<float>(i);
        if (options_.type == PathType::CubicBezier) {
            const int a = ends_[i], b = ends_[i + 1];
            // A leftover point has no controls of its own.
            if (b - a < 3) return Vector3::LerpUnclamped(points_[a], points_[b], f);
            const float g = 1.0f - f;
            return points_[a] * (g * g * g) + points_[a + 1] * (3.0f * g * g * f) + points_[a + 2] * (3.0f * g * f * f) +
                   points_[b] * (f * f * f);
        }
        const Vector3 p1 = Point(i), p2 = Point(i + 1);
        if (options_.type == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, f);
        const Vector3 p0 = Point(i - 1), p3 = Point(i + 2);
        const float f2 = f * f, f3 = f2 * f;
        // A Catmull-Rom curve: it passes through p1 at f = 0 and p2 at f = 1, with p0 and p3
        // shaping the tangents there.
        return 0.5f * (2.0f * p1 + (p2 - p0) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f2 +
                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * f3);
    }

    void Measure() {
        samples_.clear();
        const int segments = Segments();
        // A straight segment is measured exactly by its two ends; curves are approximated by
        // `resolution` short chords.
        const int steps = options_.type == PathType::Linear ? 1 : options_.resolution;
        samples_.reserve(static_cast<size_t>(std::max(segments, 0)) * static_cast<size_t>(steps) + 1);
        samples_.push_back({0.0f, 0.0});
        Vector3 prev = points_[0];
        for (int i = 0; i < segments; ++i)
            for (int j = 1; j <= steps; ++j) {
                const float s = static_cast<float>(i) + static_cast<float>(j) / static_cast<float>(steps);
                const Vector3 p = Curve(s);
                samples_.push_back({s, samples_.back().length + Vector3::Distance(prev, p)});
                prev = p;
            }
    }

    // The point at fraction u of the path's length.
    Vector3 At(float u) const {
        if (points_.size() < 2 || u <= 0.0f) return points_.front();
        const double total = samples_.back().length;
        // A total of 0 means that the measured points coincide, and there is no length to divide
        // up.
        if (u >= 1.0f || total <= 0) return points_.back();
        const double want = u * total;
        // Finds the first sample at or beyond the wanted length. With lengths 0, 1 and 4, u = 0.5
        // wants 2: that is one third of the way from the second sample to the third.
        auto it = std::lower_bound(samples_.begin(), samples_.end(), want,
                                   [](const Sample& a, double len) { return a.length < len; });
        if (it == samples_.begin()) return points_.front();
        const Sample& hi = *it;
        const Sample& lo = *(it - 1);
        const double span = hi.length - lo.length;
        const float f = span > 0 ? static_cast<float>((want - lo.length) / span) : 0.0f;
        return Curve(lo.s + (hi.s - lo.s) * f);
    }

    Ref<Transform> target_;
    bool local_;
    // Pooled: a platform sets off a new path every pass.
    PooledVector<Vector3> waypoints_;
    PathOptions options_;
    // The start position followed by the waypoints, in local or world space as local_ says.
    PooledVector<Vector3> points_;
    PooledVector<int> ends_;  // cubic Bezier: the index in points_ where each segment ends
    PooledVector<Sample> samples_;
};

}  // namespace

Tween& Tweens::Move(Transform& target, Vector3 end, float duration) {
    return MoveLike(target, end, duration, &Transform::Position, &Transform::SetPosition);
}

Tween& Tweens::LocalMove(Transform& target, Vector3 end, float duration) {
    return MoveLike(target, end, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

// Works on the local scale.
Tween& Tweens::Scale(Transform& target, Vector3 end, float duration) {
    return MoveLike(target, end, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}

Tween& Tweens::Scale(Transform& target, float end, float duration) {
    return Scale(target, Vector3{end, end, end}, duration);
}

Tween& Tweens::Rotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode) {
    return TweenSystem::Current().Make<RotationTween>(target, false, endEuler, duration, mode).BindTo(target);
}

Tween& Tweens::LocalRotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode) {
    return TweenSystem::Current().Make<RotationTween>(target, true, endEuler, duration, mode).BindTo(target);
}

Tween& Tweens::LookAt(Transform& target, Vector3 worldPoint, float duration, Vector3 up) {
    // The zero angles and the mode are placeholders that LookingAt overrides.
    auto& t = TweenSystem::Current().Make<RotationTween>(target, false, Vector3{}, duration, RotateMode::Shortest);
    return RotationTween::LookingAt(t, worldPoint, up).BindTo(target);
}

Tween& Tweens::ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    auto& sys = TweenSystem::Current();
    // The system's random generator is used during construction, so creating a shake advances it
    // at once.
    return sys.Make<ShakeTween>(target, false, duration, strength, vibrato, randomness, snapping, fadeOut, sys.Rng())
        .BindTo(target);
}

Tween& Tweens::ShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    return ShakePosition(target, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping,
                         fadeOut);
}

Tween& Tweens::ShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                             bool fadeOut) {
    auto& sys = TweenSystem::Current();
    return sys.Make<ShakeTween>(target, true, duration, strength, vibrato, randomness, false, fadeOut, sys.Rng())
        .BindTo(target);
}

Tween& Tweens::ShakeRotation(Transform& target, float duration, float strength, int vibrato, float randomness,
                             bool fadeOut) {
    return ShakeRotation(target, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween& Tweens::Jump(Transform& target, Vector3 end, float power, int jumps, float duration) {
    return TweenSystem::Current().Make<JumpTween>(target, end, power, jumps, duration).BindTo(target);
}

// The waypoints are copied into the tween, so the caller's vector need not outlive this call.
Tween& Tweens::Path(Transform& target, const std::vector<Vector3>& points, float duration, PathOptions options) {
    return TweenSystem::Current().Make<PathTween>(target, false, points, duration, options).BindTo(target);
}

Tween& Tweens::LocalPath(Transform& target, const std::vector<Vector3>& points, float duration, PathOptions options) {
    return TweenSystem::Current().Make<PathTween>(target, true, points, duration, options).BindTo(target);
}

}  // namespace engine
