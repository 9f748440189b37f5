/*
 * Pins down the results and conventions of the engine's maths: angles in degrees, a left-handed
 * frame, Euler order, random sequences and ray hits on a plane. Most tests walk a table of cases,
 * with SCOPED_TRACE naming the case that failed. VecNear and RotNear compare within a tolerance
 * and report both values through the PrintTo overloads. Exact comparison is kept for results that
 * should come back unchanged or be a fixed value, such as zero or identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

// Readable failure messages instead of byte dumps. Static: other test files may print these too.
static void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
// GoogleTest finds these overloads by argument-dependent lookup, so they have to stay in the same
// namespace as the types and outside the unnamed namespace below.
static void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

namespace {

::testing::AssertionResult VecNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    if (Vector3::Approx(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << ::testing::PrintToString(actual) << ", want " << ::testing::PrintToString(expected);
}

::testing::AssertionResult RotNear(Quaternion actual, Quaternion expected, float eps = 1e-4f) {
    if (Quaternion::Approx(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << ::testing::PrintToString(actual) << ", want " << ::testing::PrintToString(expected);
}

// A quaternion that stands for a pure rotation has length 1, which the tests below check on
// computed results.
float Length(Quaternion q) {
    return std::sqrt(Quaternion::Dot(q, q));
}

// ---- Mathf ----

TEST(MathfTest, AngleWrapping) {
    struct Case {
        float a, b, delta;
    };
    // The difference lies above -180 and up to 180 inclusive, so a half turn is positive both from
    // 0 to 180 and from 0 to -180. For 1000 to -1000 the raw -2000 plus six full turns gives 160.
    const std::vector<Case> cases = {
        {0, 90, 90},   {0, 270, -90},  {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {180, 0, 180}, {0, -180, 180}, {720, 30, 30}, {-45, 45, 90},  {1000, -1000, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b);
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-3f);
        // Measuring the midpoint with DeltaAngle makes its wrapping irrelevant: halfway from 350
        // to 10 may come back as 0 or as 360.
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, Mathf::LerpAngle(c.a, c.b, 0.5f)), c.delta * 0.5f, 1e-3f);
    }

    struct RepeatCase {
        float t, length, repeat, pingPong;
    };
    // Repeat counts up from 0 again after each length, while PingPong runs back down: with length
    // 2, t = 3 gives 1 for both, but t = -0.5 gives 1.5 and 0.5. A length of 0 has to give 0 for
    // both.
    const std::vector<RepeatCase> repeats = {
        {-1, 360, 359, 1}, {720, 360, 0, 0}, {3, 2, 1, 1}, {5, 2, 1, 1}, {-0.5f, 2, 1.5f, 0.5f}, {1, 0, 0, 0},
    };
    for (const auto& c : repeats) {
        SCOPED_TRACE(::testing::Message() << "t=" << c.t << " length=" << c.length);
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-4f);
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-4f);
    }
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // The step is a size without a sign, so going from 10 to 0 by 3 gives 7. A step larger than
    // the gap, such as 30 for a gap of 10, ends on the target.
    const std::vector<Case> linear = {
        {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 1, 1, 1}};
    for (const auto& c : linear) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
        // Laying the same numbers along the x axis lets one table serve the vector version too.
        const Vector3 v = Vector3::MoveTowards({c.current, 0, 0}, {c.target, 0, 0}, c.maxDelta);
        EXPECT_TRUE(VecNear(v, {c.expected, 0, 0}));
    }
    // Angles go the short way round and land on the target itself.
    const std::vector<Case> angular = {
        {350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 720, 5, 720}};
    for (const auto& c : angular) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
        // The plain number is compared here, not the wrapped angle. From 0 to 720 the gap is zero,
        // and the result is still expected as 720, the target as it was given.
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected, 1e-4f);
    }
}

// ---- Vector3 ----

TEST(MathVector3Test, AnglesFollowLeftHandedFrame) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());

    struct Case {
        Vector3 from, to;
        float angle, signedAboutUp;
    };
    // Inputs need not be unit vectors, and a zero vector gives an angle of 0. The last case is
    // 0.0001 radians, about 0.0057 degrees: its cosine rounds to 1 in a float, so an arc cosine of
    // the dot product would report 0.
    const std::vector<Case> cases = {
        {Vector3::Forward(), Vector3::Right(), 90, 90},
        {Vector3::Forward(), Vector3::Left(), 90, -90},
        {Vector3::Forward(), {1, 0, 1}, 45, 45},
        {Vector3::Forward(), Vector3::Back(), 180, 180},
        {Vector3::Forward(), {0, 0, 5}, 0, 0},
        {Vector3::Zero(), Vector3::Right(), 0, 0},
        {Vector3::Forward(), {1e-4f, 0, 1}, 0.0057296f, 0.0057296f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + " -> " + ::testing::PrintToString(c.to));
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::Up()), c.signedAboutUp, 1e-4f);
    }
}

TEST(MathVector3Test, ProjectionAndClamp) {
    const Vector3 v{3, 4, 5};
    // The axis need not be a unit vector: v · axis is 8 and the axis squared is 4, so twice (0, 2,
    // 0) gives (0, 4, 0). Removing that part from v leaves (3, 0, 5).
    EXPECT_TRUE(VecNear(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(VecNear(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_NEAR(Vector3::ClampMagnitude(v, 2).Magnitude(), 2, 1e-5f);
    // v is about 7.07 long, so a limit of 100 must hand it back exactly, without rescaling.
    EXPECT_EQ(Vector3::ClampMagnitude(v, 100), v);
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
}

// ---- Quaternion ----

TEST(MathQuaternionTest, EulerAxesAndOrder) {
    // Order Z, then X, then Y: each case gives a different answer under any other order.
    struct Case {
        Vector3 euler, input, expected;
    };
    // In the fourth case X turns forward to down, and Y then leaves down where it is. With Y
    // first, forward would become right and X would leave it there.
    const std::vector<Case> cases = {
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
        {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Euler" + ::testing::PrintToString(c.euler));
        EXPECT_TRUE(VecNear(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
    const Vector3 e{30, 50, 70};
    // In a product the rightmost rotation acts first, so Y * X * Z applies Z, then X, then Y.
    EXPECT_TRUE(RotNear(Quaternion::Euler(e), Quaternion::Euler(0, e.y, 0) * Quaternion::Euler(e.x, 0, 0) *
                                                  Quaternion::Euler(0, 0, e.z)));
}

TEST(MathQuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 input, expected;
    };
    // Angles come back from 0 up to but not including 360. In gimbal lock Z is reported as 0 and Y
    // carries the combined turn: 30 - 40 = -10 becomes 350, and 30 + 40 becomes 70.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{370, 400, 725}, {10, 40, 5}},
        {{45, 180, 270}, {45, 180, 270}},
        {{-45, -90, 179}, {315, 270, 179}},
        // X past 90 has the same orientation as 180 - X with Y and Z turned half way round.
        {{100, 0, 0}, {80, 180, 180}},
        // Gimbal lock: at X = 90 only Y - Z matters, at X = -90 only Y + Z.
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
        {{89.9f, 10, 20}, {89.9f, 10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Euler" + ::testing::PrintToString(c.input));
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 got = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
            // Going through DeltaAngle lets a value just under 360 match an expected 0.
            EXPECT_NEAR(Mathf::DeltaAngle(got[i], c.expected[i]), 0.0f, 0.01f) << "component " << i;
        }
        // The rebuilt quaternion can have the opposite sign. Reading (-10, -20, -30) back as (350,
        // 340, 330) moves three half angles by 180 degrees each, which negates it, so the
        // comparison has to accept both signs.
        EXPECT_TRUE(RotNear(Quaternion::Euler(got), q));
    }
}

TEST(MathQuaternionTest, LookRotation) {
    struct Case {
        std::string name;
        Vector3 forward, up;
        // False where up is zero or lies along forward. The roll is then not determined by the
        // input, and only the forward direction is checked.
        bool upHolds;
    };
    const std::vector<Case> cases = {
        {"identity", Vector3::Forward(), Vector3::Up(), true},
        {"right", Vector3::Right(), Vector3::Up(), true},
        {"unnormalised diagonal", {2, 2, 2}, Vector3::Up(), true},
        {"tilted up", Vector3::Forward(), {1, 1, 0}, true},
        {"behind and below", {0, -1, -1}, Vector3::Up(), true},
        {"up is not a unit", Vector3::Back(), {0, 5, 0}, true},
        {"forward along up", Vector3::Up(), Vector3::Up(), false},
        {"forward against up", Vector3::Down(), Vector3::Up(), false},
        {"zero up", Vector3::Left(), Vector3::Zero(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(VecNear(q * Vector3::Forward(), c.forward.Normalized()));
        if (c.upHolds) {
            // Forward wins over up, so the result's up is the part of the given up at right angles
            // to forward. For forward (0, -1, -1) that part is (0, 0.5, -0.5) before normalising.
            EXPECT_TRUE(VecNear(q * Vector3::Up(), Vector3::ProjectOnPlane(c.up, c.forward).Normalized()));
        }
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(MathQuaternionTest, FromToRotation) {
    struct Case {
        Vector3 from, to;
    };
    // The last three pairs point in opposite directions. Their cross product is zero and gives no
    // axis, and any perpendicular axis is a valid answer, so the checks do not name one.
    const std::vector<Case> cases = {
        {Vector3::Forward(), Vector3::Right()},
        {{1, 2, 3}, {-3, 0, 1}},
        {Vector3::Up(), {0, 3, 0}},
        {Vector3::Forward(), Vector3::Back()},
        {Vector3::Right(), Vector3::Left()},
        {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + " -> " + ::testing::PrintToString(c.to));
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(VecNear(q * c.from.Normalized(), c.to.Normalized()));
        // A turn as large as the angle between the vectors is the smallest one that works, so this
        // rules out added twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
}

TEST(MathQuaternionTest, AngleTreatsNegatedAsSame) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion negQ{-q.x, -q.y, -q.z, -q.w};
    struct Case {
        Quaternion a, b;
        float angle;
    };
    // A turn of 270 degrees counts as 90 the other way. The 0.01 degree case is five times the
    // tolerance, so a small angle rounded to 0 would fail.
    const std::vector<Case> cases = {
        {q, negQ, 0},
        {q, q, 0},
        {Quaternion::Identity(), Quaternion::AngleAxis(270, Vector3::Up()), 90},
        {Quaternion::Identity(), Quaternion::AngleAxis(180, Vector3::Right()), 180},
        {Quaternion::AngleAxis(10, Vector3::Up()), Quaternion::AngleAxis(10.01f, Vector3::Up()), 0.01f},
        {q, q * Quaternion::AngleAxis(33, {1, 2, 3}), 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " vs " + ::testing::PrintToString(c.b));
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.angle, 2e-3f);
    }
}

TEST(MathQuaternionTest, ToAngleAxisReportsTheShortTurn) {
    struct Case {
        float angle;
        Vector3 axis;
        float expectedAngle;
        Vector3 expectedAxis;
    };
    // Turns over 180 degrees and negative ones come back as a positive short turn about the
    // opposite axis: 250 about up is 110 about down. With no turn the axis is not determined, and
    // right is expected.
    const std::vector<Case> cases = {
        {90, Vector3::Up(), 90, Vector3::Up()},
        {250, Vector3::Up(), 110, Vector3::Down()},
        {-40, {0, 0, 2}, 40, Vector3::Back()},
        {0, Vector3::Up(), 0, Vector3::Right()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle << " about " << ::testing::PrintToString(c.axis));
        float angle = -1;
        Vector3 axis;
        Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.expectedAngle, 1e-3f);
        EXPECT_TRUE(VecNear(axis, c.expectedAxis));
    }
}

TEST(MathQuaternionTest, InterpolationTakesShortestPath) {
    // The target is stored negated: the naive blend would swing the long way, through 135 degrees.
    const Quaternion a = Quaternion::Identity();
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::Up());
    const Quaternion b{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
    using Interp = Quaternion (*)(Quaternion, Quaternion, float);
    struct Case {
        std::string name;
        Interp fn;
        float t, expectedYaw;
    };
    // Lerp is tried at the middle and past the end because a normalised straight blend agrees with
    // the arc there. A quarter of the way through 90 degrees it would give about 21.6, not 22.5.
    const std::vector<Case> cases = {
        {"Slerp", Quaternion::Slerp, 0.5f, 45},
        {"Slerp quarter", Quaternion::Slerp, 0.25f, 22.5f},
        {"Slerp clamps", Quaternion::Slerp, 2.0f, 90},
        {"Slerp clamps below", Quaternion::Slerp, -1.0f, 0},
        {"SlerpUnclamped", Quaternion::SlerpUnclamped, 2.0f, 180},
        {"Lerp", Quaternion::Lerp, 0.5f, 45},
        {"Lerp clamps", Quaternion::Lerp, 3.0f, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " t=" + std::to_string(c.t));
        const Quaternion r = c.fn(a, b, c.t);
        EXPECT_NEAR(Length(r), 1.0f, 1e-5f);
        EXPECT_TRUE(RotNear(r, Quaternion::AngleAxis(c.expectedYaw, Vector3::Up())));
    }
    // Nearly equal inputs take the straight-line branch; it must still land on the right rotation.
    const Quaternion near = Quaternion::AngleAxis(1, Vector3::Right());
    EXPECT_TRUE(RotNear(Quaternion::Slerp(a, near, 0.5f), Quaternion::AngleAxis(0.5f, Vector3::Right())));
}

TEST(MathQuaternionTest, RotateTowardsStopsAtTarget) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    Quaternion q = Quaternion::Identity();
    // The target is 90 degrees away, so three steps of 30 reach it and the further calls must stay
    // there.
    const std::vector<float> expectedRemaining = {60, 30, 0, 0, 0};
    for (float remaining : expectedRemaining) {
        q = Quaternion::RotateTowards(q, target, 30);
        EXPECT_NEAR(Quaternion::Angle(q, target), remaining, 1e-2f);
    }
    EXPECT_EQ(q, target);
    // Turning away stops once opposite.
    const Quaternion away = Quaternion::RotateTowards(Quaternion::Identity(), target, -1000);
    // The start is already 90 degrees from the target, so of the 1000 degrees asked for only
    // another 90 can be turned before the two are opposite.
    EXPECT_NEAR(Quaternion::Angle(away, target), 180, 1e-2f);
}

// ---- Random ----

TEST(MathRandomTest, SeedDeterminesSequence) {
    Random a(42), b(42), other(43);
    std::vector<uint32_t> first;
    bool differs = false;
    for (int i = 0; i < 64; ++i) {
        const uint32_t v = a.NextUInt();
        first.push_back(v);
        EXPECT_EQ(v, b.NextUInt());
        // Single values from two seeds may coincide, so one difference among the 64 draws is
        // enough.
        differs |= v != other.NextUInt();
    }
    EXPECT_TRUE(differs);

    a.Seed(42);
    for (uint32_t v : first) EXPECT_EQ(a.NextUInt(), v);

    // The shared generator has to follow the same sequence as a separate one with that seed. This
    // holds only while nothing else draws from it during the loop.
    Random::SeedShared(42);
    for (uint32_t v : first) EXPECT_EQ(Random::Shared().NextUInt(), v);

    // Saved replays depend on these staying fixed on every platform.
    Random pinned(1);
    const std::vector<uint32_t> expected = {1695105466u, 1423115009u, 634581793u,
                                            1068227753u, 716759206u,  4186505319u};
    for (uint32_t v : expected) EXPECT_EQ(pinned.NextUInt(), v);
}

TEST(MathRandomTest, RangeBounds) {
    struct IntCase {
        int min, max;
    };
    // The upper bound is excluded for integers: {-3, -1} yields -3 and -2, and {7, 8} only 7.
    const std::vector<IntCase> ints = {{0, 3}, {-3, -1}, {-2, 2}, {7, 8}};
    Random rng(7);
    for (const auto& c : ints) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::vector<int> seen(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < 500; ++i) {
            const int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[static_cast<size_t>(v - c.min)];
        }
        // With at most four possible values, 500 draws should hit each one, which catches a bound
        // that is never reached.
        for (int n : seen) EXPECT_GT(n, 0);
    }
    EXPECT_EQ(rng.Range(5, 5), 5);
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(rng.Range(5, 2), 5);
    // A span wider than int must neither overflow nor leave the range.
    for (int i = 0; i < 100; ++i) EXPECT_LT(rng.Range(INT32_MIN, INT32_MAX), INT32_MAX);

    struct FloatCase {
        float min, max;
    };
    // Float ranges differ from integer ones: both ends are allowed, and the bounds may come in
    // either order, hence the min and max in the checks.
    const std::vector<FloatCase> floats = {{-2, 2}, {0.1f, 0.3f}, {5, -5}, {1, 1}};
    for (const auto& c : floats) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
        for (int i = 0; i < 500; ++i) {
            const float v = rng.Range(c.min, c.max);
            ASSERT_GE(v, std::min(c.min, c.max));
            ASSERT_LE(v, std::max(c.min, c.max));
        }
    }
}

TEST(MathRandomTest, ShapesStayInsideAndAreCentred) {
    Random rng(99);
    constexpr int kDraws = 4000;
    Vector3 ballSum, sphereSum;
    Vector2 circleSum;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 ball = rng.InsideUnitSphere();
        const Vector3 onSphere = rng.OnUnitSphere();
        const Vector2 disc = rng.InsideUnitCircle();
        // The squared length serves as well, because the limit is 1, and it avoids the rounding of
        // a square root.
        ASSERT_LE(ball.SqrMagnitude(), 1.0f);
        ASSERT_NEAR(onSphere.Magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(disc.SqrMagnitude(), 1.0f);
        ballSum += ball;
        sphereSum += onSphere;
        circleSum += disc;
    }
    // A skew towards one side would show up as a mean well away from the centre.
    EXPECT_TRUE(VecNear(ballSum / kDraws, Vector3::Zero(), 0.05f));
    // For points spread evenly over the sphere, each component of the mean would vary by about
    // 0.577 / sqrt(4000), or 0.009, so 0.05 leaves ample room. The fixed seed makes each run draw
    // the same points.
    EXPECT_TRUE(VecNear(sphereSum / kDraws, Vector3::Zero(), 0.05f));
    EXPECT_NEAR((circleSum / kDraws).Magnitude(), 0.0f, 0.05f);
}

// ---- Plane ----

TEST(MathPlaneTest, Raycast) {
    // The floor lies at y = 1 and not at the origin, so a plane offset that is dropped or has the
    // wrong sign shows up.
    const Plane floor(Vector3::Up(), {0, 1, 0});
    struct Case {
        std::string name;
        Ray ray;
        bool hit;
        float enter;
    };
    // The distance is measured along the normalised direction: from height 5 with direction (0,
    // -2, 0) it is 4, not 2. The slanted ray drops 1 while moving 1 sideways, hence the square
    // root of 2.
    const std::vector<Case> cases = {
        {"straight down", Ray({0, 5, 0}, Vector3::Down()), true, 4},
        {"direction not unit", Ray({3, 5, -2}, {0, -2, 0}), true, 4},
        {"slanted", Ray({0, 2, 0}, {1, -1, 0}), true, std::sqrt(2.0f)},
        {"from below", Ray({0, -1, 0}, Vector3::Up()), true, 2},
        {"pointing away", Ray({0, 5, 0}, Vector3::Up()), false, -4},
        {"parallel", Ray({0, 5, 0}, Vector3::Right()), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A starting value that no case expects shows that the distance is written on a miss too:
        // -4 for a plane behind the ray, 0 for a parallel one.
        float enter = 123;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
        if (c.hit) {
            EXPECT_NEAR(floor.GetDistanceToPoint(c.ray.GetPoint(enter)), 0.0f, 1e-5f);
        }
    }
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({7, 4, 7}), 3);
    // Distances are signed, and points on the side away from the normal are negative: -1 - 1 = -2.
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({0, -1, 0}), -2);
}

}  // namespace
}  // namespace engine
