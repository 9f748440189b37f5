/*
 * Samples tweened motion frame by frame and checks its shape as well as its end: shakes stay
 * within their strength and return to the start, jumps and paths pass the expected places, and
 * look-ahead turns the object along its way. Frames last 1/64 s where the shape matters and 1/8 s
 * where a few checkpoints are enough. Both are exact in binary, so frame counts add up to the
 * tween's duration without drift, and the last frame lands on the end.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/tween/TweenHandle.h"

using namespace engine;
using namespace testing_support;

namespace {

// 64 of these make exactly one second, so a one-second tween is still running after 63 frames and
// ends on the next.
constexpr float kFine = 1.0f / 64;  // frames for sampling a motion closely

// --- shakes --------------------------------------------------------------------------------

struct ShakeCase {
    std::string name;
    // A limit for each axis separately; an axis with zero strength must not move.
    Vector3 strength;
    int vibrato;
    float randomness;
    bool snapping;
    bool fadeOut;
};

class TweenShakeTest : public TweenFixture, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(TweenShakeTest, StaysWithinItsStrengthAroundTheStartAndEndsExactlyOnIt) {
    const ShakeCase& c = GetParam();
    // Whole numbers, so the snapping case can return to the start and still be on the grid.
    const Vector3 start{2, 3, -1};
    Transform& t = Spawn("T", start).GetTransform();
    TweenHandle h = Tweens::ShakePosition(t, 1, c.strength, c.vibrato, c.randomness, c.snapping, c.fadeOut);
    bool below = false, above = false;
    // Stops one frame short of the end, so that the handle can be checked while the shake still
    // runs.
    for (int frame = 0; frame < 63; ++frame) {
        Step(1, kFine);
        const Vector3 off = t.LocalPosition() - start;
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_LE(std::abs(off[axis]), c.strength[axis] + 1e-5f) << "axis " << axis << ", frame " << frame;
            if (c.snapping) {
                // Snapping applies to the position itself, not to the offset from the start.
                ASSERT_EQ(t.LocalPosition()[axis], std::round(t.LocalPosition()[axis]));
            }
        }
        // The sign of the projection onto the strength tells which side of the start the object is
        // on, whichever axes the case uses.
        const float along = Vector3::Dot(off, c.strength);
        below = below || along < 0;
        above = above || along > 0;
    }
    EXPECT_TRUE(below && above) << "it oscillates to both sides of the start";
    EXPECT_TRUE(h.IsPlaying());
    Step(1, kFine);
    EXPECT_EQ(t.LocalPosition(), start);
    EXPECT_FALSE(h);
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenShakeTest,
                         ::testing::Values(ShakeCase{"Uniform", {0.5f, 0.5f, 0.5f}, 10, 90, false, true},
                                           ShakeCase{"OneAxis", {1, 0, 0}, 10, 90, false, true},
                                           ShakeCase{"NoRandomnessNoFade", {0.2f, 2, 0}, 20, 0, false, false},
                                           ShakeCase{"Snapping", {3, 3, 0}, 8, 45, true, true}),
                         [](const auto& info) { return info.param.name; });

class TweenShakeRulesTest : public TweenFixture {};

TEST_F(TweenShakeRulesTest, RotationShakeEndsExactlyOnItsStart) {
    Transform& t = Spawn("T").GetTransform();
    t.SetLocalEulerAngles({10, 200, 0});
    const Quaternion start = t.LocalRotation();
    float widest = 0;
    // Measured in the update callback, which sees each rotation the shake has just written. The
    // shake turns about one axis by up to 30 degrees, so the widest angle must come near that
    // limit without passing it.
    Tweens::ShakeRotation(t, 0.5f, Vector3{0, 30, 0}).OnUpdate([&] {
        widest = std::max(widest, Quaternion::Angle(start, t.LocalRotation()));
    });
    // 32 frames of 1/64 s are exactly the half second of the shake.
    Step(32, kFine);
    EXPECT_EQ(t.LocalRotation(), start);
    EXPECT_GT(widest, 15.0f);
    EXPECT_LE(widest, 30.0f + 1e-3f);
}

TEST_F(TweenShakeRulesTest, TwoShakesOnOnePropertyBothWriteTheLaterCreatedLast) {
    const Vector3 start{0, 1, 0};
    Transform& t = Spawn("T", start).GetTransform();
    Vector3 wroteA, wroteB;
    // Each callback runs right after its own tween has written, so wroteA holds the first shake's
    // value before the second one replaces it.
    Tweens::ShakePosition(t, 1, 1.0f).OnUpdate([&] { wroteA = t.LocalPosition(); });
    // Created before a frame has run, so it reads the undisturbed start and not a position shaken
    // by the first tween.
    Tweens::ShakePosition(t, 0.5f, 0.1f).OnUpdate([&] { wroteB = t.LocalPosition(); });
    int differing = 0;
    for (int frame = 0; frame < 31; ++frame) {
        Step(1, kFine);
        EXPECT_EQ(t.LocalPosition(), wroteB);
        // The strength is 0.1 on each axis, so the farthest corner is 0.1 * sqrt(3) = 0.173 away.
        EXPECT_LE(Vector3::Distance(wroteB, start), 0.18f) << "the later one shakes around the same start";
        differing += !(wroteA == wroteB);
    }
    EXPECT_GT(differing, 20) << "the earlier shake wrote its own values before being overwritten";
    // The later shake ends on frame 32; frame 33 is the first that the earlier one has to itself.
    Step(2, kFine);
    EXPECT_EQ(t.LocalPosition(), wroteA) << "once the later shake has ended, the earlier one shows";
    // Takes the total to 65/64 s, just past the end of the one-second shake.
    StepSeconds(0.5f);
    EXPECT_EQ(t.LocalPosition(), start);
}

TEST_F(TweenShakeRulesTest, ShakesRepeatFromRunToRun) {
    auto run = [&] {
        Transform& t = Spawn("T").GetTransform();
        Tweens::ShakePosition(t, 0.5f, 1.0f);
        std::vector<Vector3> seen;
        for (int i = 0; i < 8; ++i) {
            // Eight frames of 1/32 s cover the first half of the shake, so the comparison is
            // between moving values and not two finished tweens.
            Step(1, kFine * 2);
            seen.push_back(t.LocalPosition());
        }
        return seen;
    };
    const auto first = run();
    // Gives the second run a fresh start, after which the same sequence of positions must come
    // back.
    Restart();
    EXPECT_EQ(run(), first);
}

// --- jumps, paths, look-at ----------------------------------------------------------------

struct Checkpoint {
    // Seconds since the motion began, not since the previous checkpoint. Times must rise and be
    // multiples of 0.125, because StepSeconds rounds to whole frames.
    float time;
    Vector3 position;
};

class TweenMotionTest : public TweenFixture {
protected:
    // Steps to each checkpoint in turn and compares the position there.
    void ExpectCheckpoints(Transform& t, const std::vector<Checkpoint>& points, float eps = 1e-4f) {
        float now = 0;
        for (const Checkpoint& c : points) {
            // Steps only the time still missing, so the checkpoints share one continuous motion.
            StepSeconds(c.time - now);
            now = c.time;
            EXPECT_TRUE(Vector3::Approx(t.Position(), c.position, eps))
                << "at " << c.time << ": " << t.Position().x << " " << t.Position().y << " " << t.Position().z;
        }
    }
};

TEST_F(TweenMotionTest, JumpHopsOverTheLineAndLandsOnTheEnd) {
    Transform& t = Spawn("T", {0, 1, 0}).GetTransform();
    const Vector3 end{4, 0, 2};
    Tweens::Jump(t, end, 2, 2, 1).SetEase(Ease::Linear);
    // Two hops of height 2 ride on the straight line from (0, 1, 0) to (4, 0, 2). At 0.25 s the
    // first hop peaks, so y = 0.75 + 2 = 2.75; at 0.5 s the object is between hops, on the line at
    // 0.5; at 0.75 s y = 0.25 + 2 = 2.25.
    ExpectCheckpoints(t, {{0.25f, {1, 2.75f, 0.5f}}, {0.5f, {2, 0.5f, 1}}, {0.75f, {3, 2.25f, 1.5f}}});
    StepSeconds(0.25f);
    EXPECT_EQ(t.Position(), end);
}

TEST_F(TweenMotionTest, LinearPathRunsThroughItsPointsAtConstantSpeed) {
    Transform& t = Spawn("T").GetTransform();
    Tweens::Path(t, {{1, 0, 0}, {1, 0, 1}, {3, 0, 1}}, 1).SetEase(Ease::Linear);
    // The start counts as the first point, so the legs are 1, 1 and 2 units long. Constant speed
    // covers 1 unit per quarter second, and the long leg takes half the time.
    ExpectCheckpoints(t, {{0.25f, {1, 0, 0}}, {0.5f, {1, 0, 1}}, {0.75f, {2, 0, 1}}});
    StepSeconds(0.25f);
    EXPECT_EQ(t.Position(), (Vector3{3, 0, 1}));
}

TEST_F(TweenMotionTest, CurvedPathPassesNearEveryPointRoundsCornersAndEndsOnTheLast) {
    Transform& t = Spawn("T").GetTransform();
    const std::vector<Vector3> points{{1, 0, 0}, {1, 0, 1}, {3, 0, 1}};
    Tweens::Path(t, points, 1, {PathType::CatmullRom, 20}).SetEase(Ease::Linear);
    // Starts far above any real distance, so the first sample replaces it.
    std::vector<float> nearest(points.size(), 1e9f);
    float offCorner = 0;  // how far the curve strays from the straight legs, at most
    for (int frame = 0; frame < 64; ++frame) {
        Step(1, kFine);
        const Vector3 p = t.Position();
        // Samples lie about 4 / 64 = 0.06 units apart, so a point is approached and not hit, hence
        // the tolerance of 0.03 below.
        for (size_t i = 0; i < points.size(); ++i) nearest[i] = std::min(nearest[i], Vector3::Distance(p, points[i]));
        // The smallest distance to the lines z = 0, x = 1 and z = 1, which carry the three
        // straight legs. It is zero on a leg, so a path without rounding would leave offCorner at
        // about zero.
        offCorner = std::max(offCorner, std::min({std::abs(p.z), std::abs(p.x - 1), std::abs(p.z - 1)}));
    }
    for (size_t i = 0; i < points.size(); ++i) EXPECT_LT(nearest[i], 0.03f) << "point " << i;
    EXPECT_GT(offCorner, 0.02f) << "a curved path does not follow the straight legs";
    EXPECT_EQ(t.Position(), points.back());
}

TEST_F(TweenMotionTest, BezierPathsTakeTwoControlsPerSegmentAndRunLeftoverPointsStraight) {
    Transform& t = Spawn("T").GetTransform();
    // A symmetric arch from the origin to (1, 0, 0), then straight on to (3, 0, 0).
    Tweens::Path(t, {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {3, 0, 0}}, 1, {PathType::CubicBezier, 40}).SetEase(Ease::Linear);
    float arch = 0;
    bool straightAtTheEnd = true;
    for (int frame = 0; frame < 64; ++frame) {
        Step(1, kFine);
        const Vector3 p = t.Position();
        arch = std::max(arch, p.z);
        // The arch stays at x <= 1, so a larger x means the leftover point is being approached,
        // where z must be flat. The extra 0.01 keeps the join out of the check.
        if (p.x > 1.01f) straightAtTheEnd = straightAtTheEnd && std::abs(p.z) < 1e-4f;
    }
    // Halfway along the segment each of the two controls at z = 1 weighs 3/8 and the ends lie at z
    // = 0, which gives 0.75.
    EXPECT_NEAR(arch, 0.75f, 0.01f) << "the arch's top, halfway between its controls and its ends";
    EXPECT_TRUE(straightAtTheEnd);
    EXPECT_EQ(t.Position(), (Vector3{3, 0, 0}));
}

TEST_F(TweenMotionTest, LookAheadFacesAlongThePath) {
    Transform& t = Spawn("T").GetTransform();
    PathOptions options;
    options.lookAhead = 0.05f;
    Tweens::Path(t, {{2, 0, 0}, {2, 0, 2}}, 1, options).SetEase(Ease::Linear);
    // The corner is reached at 0.5 s, so the checks at 0.25 s and 0.75 s fall in the middle of a
    // leg, where the point ahead is on the same leg.
    StepSeconds(0.25f);
    EXPECT_TRUE(Vector3::Approx(t.Forward(), Vector3::Right(), 1e-3f));
    StepSeconds(0.5f);
    EXPECT_TRUE(Vector3::Approx(t.Forward(), Vector3::Forward(), 1e-3f));
    // At the end nothing is left ahead to look at, and the last direction must be kept.
    StepSeconds(0.25f);
    EXPECT_TRUE(Vector3::Approx(t.Forward(), Vector3::Forward(), 1e-3f)) << "still facing the way it came at the end";
}

TEST_F(TweenMotionTest, LookAtTurnsTowardsThePoint) {
    Transform& t = Spawn("T", {1, 0, 1}).GetTransform();
    // The target lies straight behind an object that faces +z, so this is a half turn, where
    // neither way round is shorter.
    Tweens::LookAt(t, {1, 0, -4}, 0.5f);
    StepSeconds(0.5f);
    EXPECT_TRUE(Vector3::Approx(t.Forward(), Vector3::Back(), 1e-4f));
}

}  // namespace
