/*
 * Plays tweens against a stepped engine and compares what they wrote with values worked out by
 * hand. Each test makes tweens through Tweens, usually keeps a TweenHandle to one, advances time
 * with Step or StepSeconds and then checks a Transform or a plain float. Expected values follow
 * from frame count times frame length. Frames of 0.125 s and 0.25 s are exact in binary, so many
 * checks can use == where a tolerance would hide small errors. Callbacks capture locals of the
 * test by reference, so those locals are declared ahead of the tweens that use them.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/EngineError.h"
#include "platform/Time.h"
#include "platform/tween/TweenHandle.h"
#include "support/TestComponents.h"
#include "TweenFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// --- landing exactly on the end ------------------------------------------------------------

struct LandCase {
    std::string name;
    // Frame length in seconds. The tweens in the cases last 1 s, so 1 / dt has to come out near a
    // whole number of frames: 8 for 0.125 and 60 for 1/60.
    float dt;
    // Makes the tween on `child` (under a turned, scaled parent) and returns what to compare.
    std::function<Tween&(Transform& root, Transform& child)> make;
    // Compares with == and no tolerance, so a tween that stops a rounding error short of its end
    // fails. It must also return false one frame before the end.
    std::function<bool(Transform& root, Transform& child)> atEnd;
};

class TweenLandTest : public TweenFixture, public ::testing::WithParamInterface<LandCase> {};

TEST_P(TweenLandTest, LandsExactlyOnTheEndAtTheLastFrame) {
    const LandCase& c = GetParam();
    // The moved, turned and doubled parent makes the child's local values differ from its world
    // values, so a local tween that worked in world space would miss its end.
    Object& parent = Spawn("Parent", {1, 2, 3});
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    Object& root = Spawn("Root", {0.3f, -1, 4});
    Object& child = Engine().CreateObject("Child", &parent);
    int completions = 0;
    TweenHandle h = c.make(root.GetTransform(), child.GetTransform()).OnComplete([&] { ++completions; });

    // 1.0f / (1.0f / 60) need not be exactly 60 in floats. Rounding keeps a result just below it
    // from being cut to 59 frames.
    const int frames = static_cast<int>(std::lround(1.0f / c.dt));
    // Stops one frame short, at 7/8 or 59/60 of the duration. The target must not be at its end
    // yet, which rules out a tween that finishes early, and the completion is left for the single
    // step that follows.
    Step(frames - 1, c.dt);
    EXPECT_FALSE(c.atEnd(root.GetTransform(), child.GetTransform()));
    EXPECT_TRUE(h.IsPlaying());
    Step(1, c.dt);
    EXPECT_TRUE(c.atEnd(root.GetTransform(), child.GetTransform()));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h) << "a finished tween's handle reads as empty";
    // Frames after the end must not run the completion a second time.
    Step(3, c.dt);
    EXPECT_EQ(completions, 1);
}

// 7.3f is already a rounded value, so computing start + (end - start) may land slightly beside it.
// The == in the cases leaves no room for that.
const Vector3 kEnd{3, -2, 7.3f};
// For y alone, 250 degrees is past the half turn: the short way from 0 goes 110 degrees backwards,
// while Beyond360 goes 250 forwards. Both have to finish on the same orientation.
const Vector3 kEuler{20, 250, 10};

// The expected rotations are normalized because an exact compare would fail on a difference in
// length alone. InOutBack and OutElastic swing past the end on the way and still have to finish on
// it. The last lambda turns the case name into part of the test name, so gtest needs names that
// are unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Tween, TweenLandTest,
    ::testing::Values(
        LandCase{"Move", 0.125f, [](Transform& r, Transform&) -> Tween& { return Tweens::Move(r, kEnd, 1); },
                 [](Transform& r, Transform&) { return r.Position() == kEnd; }},
        LandCase{"MoveAt60fps", 1.0f / 60, [](Transform& r, Transform&) -> Tween& { return Tweens::Move(r, kEnd, 1); },
                 [](Transform& r, Transform&) { return r.Position() == kEnd; }},
        LandCase{"LocalMove", 0.125f,
                 [](Transform&, Transform& c) -> Tween& { return Tweens::LocalMove(c, kEnd, 1).SetEase(Ease::InOutBack); },
                 [](Transform&, Transform& c) { return c.LocalPosition() == kEnd; }},
        LandCase{"Rotate", 0.125f,
                 [](Transform& r, Transform&) -> Tween& { return Tweens::Rotate(r, kEuler, 1).SetEase(Ease::OutElastic); },
                 [](Transform& r, Transform&) { return r.Rotation() == Quaternion::Euler(kEuler).Normalized(); }},
        LandCase{"RotateBeyond360", 0.125f,
                 [](Transform& r, Transform&) -> Tween& { return Tweens::Rotate(r, kEuler, 1, RotateMode::Beyond360); },
                 [](Transform& r, Transform&) { return r.Rotation() == Quaternion::Euler(kEuler).Normalized(); }},
        LandCase{"LocalRotate", 0.125f,
                 [](Transform&, Transform& c) -> Tween& { return Tweens::LocalRotate(c, kEuler, 1); },
                 [](Transform&, Transform& c) { return c.LocalRotation() == Quaternion::Euler(kEuler).Normalized(); }},
        LandCase{"Scale", 0.125f, [](Transform& r, Transform&) -> Tween& { return Tweens::Scale(r, 0.4f, 1); },
                 [](Transform& r, Transform&) { return r.LocalScale() == Vector3{0.4f, 0.4f, 0.4f}; }}),
    [](const auto& info) { return info.param.name; });

// --- rotations turn the short way ------------------------------------------------------------

struct TurnCase {
    Vector3 from, to;
    RotateMode mode;
    Vector3 mid;  // the orientation half way, with a linear ease
};

class TweenTurnTest : public TweenFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TweenTurnTest, HalfWayLiesOnTheExpectedSideOfTheTurn) {
    const TurnCase& c = GetParam();
    Transform& t = Spawn("T").GetTransform();
    t.SetEulerAngles(c.from);
    // The start orientation is set before the tween is made, and the linear ease makes half the
    // time equal half the angle. With another ease the mid values in the cases need not hold.
    Tweens::Rotate(t, c.to, 1, c.mode).SetEase(Ease::Linear);
    StepSeconds(0.5f);
    // Compares orientations and not Euler angles, since -45 and 315 degrees name the same turn.
    // The small tolerance absorbs rounding in the trigonometry.
    EXPECT_TRUE(Quaternion::Approx(t.Rotation(), Quaternion::Euler(c.mid), 1e-4f))
        << "euler " << t.EulerAngles().x << " " << t.EulerAngles().y << " " << t.EulerAngles().z;
}

// From 350 to 10 the short way is +20, so the middle is 360, which is 0; blending the plain
// numbers would give 180. From 0 to 270 the short way is -90 with its middle at 315, but Beyond360
// follows the numbers and passes through 135.
INSTANTIATE_TEST_SUITE_P(Tween, TweenTurnTest,
                         ::testing::Values(TurnCase{{0, 350, 0}, {0, 10, 0}, RotateMode::Shortest, {0, 0, 0}},
                                           TurnCase{{0, 10, 0}, {0, 350, 0}, RotateMode::Shortest, {0, 0, 0}},
                                           TurnCase{{0, 0, 0}, {0, 270, 0}, RotateMode::Shortest, {0, 315, 0}},
                                           TurnCase{{0, 90, 0}, {0, 180, 0}, RotateMode::Shortest, {0, 135, 0}},
                                           TurnCase{{340, 0, 0}, {20, 0, 0}, RotateMode::Shortest, {0, 0, 0}},
                                           TurnCase{{0, 0, 0}, {0, 0, -60}, RotateMode::Shortest, {0, 0, 330}},
                                           TurnCase{{0, 0, 0}, {0, 270, 0}, RotateMode::Beyond360, {0, 135, 0}}));

// --- start values, relative ends, loops ---------------------------------------------------

class TweenTimingTest : public TweenFixture {};

// The delay takes four frames and the position changes after the first. When 1 s has passed in
// all, the tween has played 0.5 s, so x is 4 + (10 - 4) * 0.5 = 7. A start read at creation would
// give 5.
TEST_F(TweenTimingTest, StartValueIsReadWhenTheDelayEnds) {
    Transform& t = Spawn("T").GetTransform();
    Tweens::Move(t, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(1, kFrame);
    t.SetPosition({4, 0, 0});  // moved by someone else during the delay
    Step(1, kFrame);
    EXPECT_EQ(t.Position(), (Vector3{4, 0, 0})) << "nothing is written during the delay";
    StepSeconds(0.75f);  // the rest of the delay, then half way
    EXPECT_EQ(t.Position(), (Vector3{7, 0, 0}));
}

// The position changes during the delay, so the end is (5, 0, 0) + (0, 2, 0). Adding to the
// position at creation would give (1, 3, 1). The ease doesn't matter here because only the end is
// checked.
TEST_F(TweenTimingTest, RelativeEndIsAddedToTheStartReadAfterTheDelay) {
    Transform& t = Spawn("T", {1, 1, 1}).GetTransform();
    Tweens::Move(t, {0, 2, 0}, 0.5f).SetRelative().SetDelay(0.25f);
    Step(1, kFrame);
    t.SetPosition({5, 0, 0});
    StepSeconds(1);
    EXPECT_EQ(t.Position(), (Vector3{5, 2, 0}));
}

struct LoopCase {
    std::string name;
    int loops;
    LoopType type;
    std::vector<float> values;  // after each frame of 0.25 s, for a 1 s linear tween 0 -> 1
    // Whether the handle is still active after the last listed value. It also picks the expected
    // completions: none while active, one once finished.
    bool activeAfter;
};

class TweenLoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesFollowTheLoopType) {
    const LoopCase& c = GetParam();
    float v = 0;
    int completions = 0;
    // The getter and setter share v, so v holds the tween's latest output after each frame.
    TweenHandle h = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1)
                        .SetEase(Ease::Linear)
                        .SetLoops(c.loops, c.type)
                        .OnComplete([&] { ++completions; });
    std::vector<float> seen;
    for (size_t i = 0; i < c.values.size(); ++i) {
        Step(1, 0.25f);
        seen.push_back(v);
    }
    EXPECT_EQ(seen, c.values);
    EXPECT_EQ(static_cast<bool>(h), c.activeAfter);
    EXPECT_EQ(completions, c.activeAfter ? 0 : 1);
}

// Frame 4 is the boundary between loops. Restart already shows 0 there, the start of loop two,
// while Yoyo and Incremental show 1. On the very last frame Restart does show its end, 1. Yoyo
// ends its second loop back at 0, and Incremental adds the range once more to reach 2. The endless
// case covers two and a half loops and must not complete.
INSTANTIATE_TEST_SUITE_P(Tween, TweenLoopTest,
    ::testing::Values(
        LoopCase{"Restart", 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1}, false},
        LoopCase{"Yoyo", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}, false},
        LoopCase{"Incremental", 2, LoopType::Incremental, {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2}, false},
        LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f}, true}),
    [](const auto& info) { return info.param.name; });

// 30 frames of 0.25 s make 7.5 loops, so v stands half way at 0.5. The loops never run out by
// themselves, yet Complete still writes the end value, runs the callback and empties the handle.
TEST_F(TweenTimingTest, EndlessTweenKeepsGoingAndCompletesOnItsEnd) {
    float v = 0;
    bool done = false;
    TweenHandle h = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1)
                        .OnComplete([&] { done = true; });
    Step(30, 0.25f);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(v, 0.5f);
    h.Complete();
    EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(h);
}

TEST_F(TweenTimingTest, IgnoringTheTimeScaleAdvancesAtScaleZeroWhileScaledTweensStall) {
    Transform& scaled = Spawn("Scaled").GetTransform();
    Transform& real = Spawn("Real").GetTransform();
    bool called = false;
    Tweens::Move(scaled, {1, 0, 0}, 0.5f);
    Tweens::Move(real, {1, 0, 0}, 0.5f).SetIgnoreTimeScale();
    Tweens::DelayedCall(0.25f, [&] { called = true; }).SetIgnoreTimeScale();
    // At scale 0 the scaled tween gets no time at all, while the two that ignore the scale see the
    // full 0.5 s and finish.
    Time::SetTimeScale(0);
    StepSeconds(0.5f);
    EXPECT_EQ(scaled.Position(), Vector3::Zero());
    EXPECT_EQ(real.Position(), (Vector3{1, 0, 0}));
    EXPECT_TRUE(called);
    Time::SetTimeScale(2);
    StepSeconds(0.25f);
    EXPECT_EQ(scaled.Position(), (Vector3{1, 0, 0})) << "at scale 2, a quarter second plays half a second";
}

// Both tweens write the same v in one frame. The second heads for -10, so a negative v shows that
// its write came last, and the count of 2 shows that neither tween replaces the other.
TEST_F(TweenTimingTest, TweensUpdateInCreationOrderSoTheLaterWrites) {
    float v = 0;
    std::vector<std::string> order;
    Tweens::To([&] { return v; }, [&](float x) { v = x; order.push_back("a"); }, 10.0f, 1);
    Tweens::To([&] { return v; }, [&](float x) { v = x; order.push_back("b"); }, -10.0f, 1);
    Step(1, kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_LT(v, 0.0f);
    EXPECT_EQ(Tweens().ActiveCount(), 2);
}

// --- control and callbacks ----------------------------------------------------------------

class TweenControlTest : public TweenFixture {};

TEST_F(TweenControlTest, KillStopsWhereItStandsAndRunsTheCompletionOnlyWhenAsked) {
    struct Case {
        bool complete;
        Vector3 expected;
        int completions;
    };
    for (const Case c : {Case{false, {0.5f, 0, 0}, 0}, Case{true, {1, 0, 0}, 1}}) {
        Transform& t = Spawn("T").GetTransform();
        int completions = 0;
        TweenHandle h = Tweens::Move(t, {1, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        StepSeconds(0.5f);
        h.Kill(c.complete);
        EXPECT_EQ(t.Position(), c.expected);
        // One more second would carry a tween that was still running to x = 1, so an unchanged
        // position proves that the kill took hold.
        StepSeconds(1);
        EXPECT_EQ(t.Position(), c.expected);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(h);
        h.Kill();  // harmless on an empty handle
        TweenHandle().Kill(true);
    }
}

TEST_F(TweenControlTest, PausePlayCompleteAndRestart) {
    Transform& t = Spawn("T").GetTransform();
    int completions = 0;
    // With auto-kill off, the tween outlives its completion. Restart further down depends on this,
    // as a finished tween otherwise leaves its handle empty.
    TweenHandle h = Tweens::Move(t, {1, 0, 0}, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
        ++completions;
    });
    StepSeconds(0.25f);
    h.Pause();
    StepSeconds(0.5f);
    EXPECT_EQ(t.Position(), (Vector3{0.25f, 0, 0}));
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    h.Play();
    StepSeconds(0.25f);
    EXPECT_EQ(t.Position(), (Vector3{0.5f, 0, 0}));
    // Elapsed counts 0.25 s before the pause and 0.25 s after it; the 0.5 s spent paused is left
    // out.
    EXPECT_FLOAT_EQ(h->Elapsed(), 0.5f);
    h.Complete();
    EXPECT_EQ(t.Position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(h.IsActive()) << "kept alive: auto-kill is off";
    // The position goes back to the start within the call, with no frame stepped. The restarted
    // run then completes like the first, which brings the count to 2.
    h.Restart();
    EXPECT_EQ(t.Position(), Vector3::Zero()) << "back to the start read the first time";
    StepSeconds(1);
    EXPECT_EQ(t.Position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenControlTest, CompletionMayKillItsOwnTweenAndOthers) {
    Transform& a = Spawn("A").GetTransform();
    Transform& b = Spawn("B").GetTransform();
    Transform& c = Spawn("C").GetTransform();
    TweenHandle self, other, later;
    // The callback captures the handles by reference and runs only in the second frame, when all
    // three have been assigned. If Kill(true) ran the completion again, the callback would call
    // itself without end.
    self = Tweens::Move(a, {1, 0, 0}, 0.25f).OnComplete([&] {
        self.Kill();
        other.Kill();
        self.Kill(true);  // a second kill, with completion, of a tween already killed
    });
    other = Tweens::Move(b, {1, 0, 0}, 1).SetEase(Ease::Linear);
    later = Tweens::Move(c, {1, 0, 0}, 1).SetEase(Ease::Linear);
    StepSeconds(0.25f);
    EXPECT_FALSE(self);
    EXPECT_FALSE(other);
    // Killed in the second frame's pass before its own turn: it only played the first frame.
    EXPECT_EQ(b.Position(), (Vector3{0.125f, 0, 0}));
    StepSeconds(1);
    EXPECT_EQ(b.Position(), (Vector3{0.125f, 0, 0}));
    EXPECT_EQ(c.Position(), (Vector3{1, 0, 0})) << "the tweens it left alone go on";
}

TEST_F(TweenControlTest, CompletionMayStartANewTweenWhichPlaysFromTheNextFrame) {
    Transform& t = Spawn("T").GetTransform();
    TweenHandle next;
    // The new tween is made during the fourth frame. If it also advanced in that frame, y would
    // already be above 0 at the first check. Starting with the next frame, it needs exactly the
    // four frames that follow.
    Tweens::Move(t, {1, 0, 0}, 0.5f).OnComplete([&] { next = Tweens::Move(t, {1, 1, 0}, 0.5f).SetEase(Ease::Linear); });
    StepSeconds(0.5f);
    EXPECT_EQ(t.Position(), (Vector3{1, 0, 0}));
    EXPECT_TRUE(next.IsPlaying());
    StepSeconds(0.5f);
    EXPECT_EQ(t.Position(), (Vector3{1, 1, 0}));
}

TEST_F(TweenControlTest, RestartFromItsOwnCompletionPlaysAgain) {
    float v = 0;
    int completions = 0;
    TweenHandle h;
    // Each play takes four frames, and the steps below add up to twelve, just enough for three
    // plays. A restart that cost a frame would leave the third completion out. The third doesn't
    // restart, so the tween ends and its handle empties.
    h = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        if (++completions < 3) h.Restart();
    });
    StepSeconds(0.25f);
    EXPECT_EQ(v, 0.5f);
    StepSeconds(1.25f);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(h);
}

TEST_F(TweenControlTest, FailingCallbacksAreLoggedAndTheOthersGoOn) {
    ExpectFailure("index 3 out of range (size 2) [in tween callback]");
    ExpectFailure("missing reference: image [in tween callback]");
    Transform& t = Spawn("T").GetTransform();
    int updates = 0;
    // Made first, so its failure comes ahead of the Move in the frame's pass and must not stop it.
    // Over eight frames it may log one error only; with the one from the failing completion that
    // makes the 2 checked below.
    TweenHandle broken = Tweens::To([] { return 0.0f; }, [](float) { throw MissingReferenceError("missing reference: image"); },
                                    1.0f, 1);
    Tweens::Move(t, {1, 0, 0}, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([] {
        throw IndexOutOfRangeError("index 3 out of range (size 2)");
    });
    StepSeconds(1);
    EXPECT_FALSE(broken) << "a tween whose setter fails is killed, not retried every frame";
    EXPECT_EQ(t.Position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(LogLines(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("tween callback"));
}

TEST_F(TweenControlTest, DelayedCallRunsOnceAfterItsDelay) {
    std::vector<uint64_t> frames;
    Tweens::DelayedCall(0.5f, [&] { frames.push_back(Time::FrameCount()); });
    StepSeconds(1);
    // 0.5 s is over in the fourth frame. Four more frames follow, and a repeated call would add a
    // second entry.
    EXPECT_EQ(frames, std::vector<uint64_t>{4});
}

// --- lifetime: targets ----------------------------------------------------------------------

class TweenLifetimeTest : public TweenFixture {
protected:
    void SetUp() override {
        // Component types are registered before the base SetUp, the same order TweenFixture uses
        // for the tween types.
        RegisterTestComponents();
        TweenFixture::SetUp();
    }
};

TEST_F(TweenLifetimeTest, DestroyingTheTargetStopsSilentlyAndDeactivatingDoesNot) {
    Object& gone = Spawn("Gone");
    Object& hidden = Spawn("Hidden");
    bool goneCompleted = false;
    TweenHandle a = Tweens::Move(gone.GetTransform(), {1, 0, 0}, 1).OnComplete([&] { goneCompleted = true; });
    TweenHandle b = Tweens::Move(hidden.GetTransform(), {1, 0, 0}, 1);
    StepSeconds(0.25f);
    // The target is destroyed a quarter of the way in. Its tween has to vanish by the next frame
    // without completing or logging, whereas the one on the inactive object runs on to its end.
    Destroy(&gone);
    hidden.SetActive(false);
    Step(1, kFrame);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b.IsPlaying());
    StepSeconds(1);
    EXPECT_FALSE(goneCompleted);
    EXPECT_EQ(hidden.GetTransform().Position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(LogLines(LogLevel::Error), 0);
    EXPECT_EQ(LogLines(LogLevel::Warning), 0);
}

TEST_F(TweenLifetimeTest, GenericTweenBoundToAComponentDiesWithIt) {
    Object& o = Spawn("O");
    auto& rec = o.AddComponent<Recorder>();
    Ref<Recorder> ref(&rec);
    // BindTo ties the tween's life to the component, since the two lambdas alone don't tell the
    // tween whom it works on. Unbound, it would go on using ref after the component is destroyed.
    TweenHandle h = Tweens::To([ref] { return ref->speed; }, [ref](float v) { ref->speed = v; }, 5.0f, 1).BindTo(rec);
    StepSeconds(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(rec));
    EXPECT_TRUE(Tweens::IsTweening(o)) << "a component's object counts as its target";
    Destroy(&rec);
    Step(1, kFrame);
    EXPECT_FALSE(h);
    StepSeconds(1);
    EXPECT_EQ(LogLines(LogLevel::Error), 0);
}

TEST_F(TweenLifetimeTest, KillByTargetReachesItsTransformComponentsAndSequenceChildren) {
    Object& o = Spawn("O");
    Object& other = Spawn("Other");
    auto& rec = o.AddComponent<Recorder>();
    float v = 0;
    TweenHandle move = Tweens::Move(o.GetTransform(), {1, 0, 0}, 1);
    TweenHandle onComponent = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).BindTo(rec);
    TweenHandle elsewhere = Tweens::Move(other.GetTransform(), {1, 0, 0}, 1);
    Tween& nested = Tweens::Scale(o.GetTransform(), 2.0f, 1);
    TweenHandle nestedHandle = nested;
    Sequence& seq = Tweens::NewSequence().Append(nested).Append(Tweens::Move(other.GetTransform(), {0, 5, 0}, 1));
    TweenHandle seqHandle = seq;
    // The three are the move, the float tween bound to a component of o, and the scale inside the
    // sequence. The tweens on the other object stay, both the free one and the one in the
    // sequence.
    EXPECT_EQ(Tweens::Kill(o.GetTransform()), 3);
    EXPECT_FALSE(move);
    EXPECT_FALSE(onComponent);
    EXPECT_FALSE(nestedHandle);
    EXPECT_TRUE(elsewhere);
    EXPECT_TRUE(seqHandle) << "the sequence goes on without the killed child";
    // Two seconds cover both 1 s parts of the sequence. The scale was killed before any frame
    // played, so it stays at one, and afterwards nothing is left for KillAll to count.
    StepSeconds(2);
    EXPECT_EQ(o.GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(other.GetTransform().Position(), (Vector3{0, 5, 0}));
    EXPECT_EQ(Tweens::KillAll(), 0);
}

}  // namespace
