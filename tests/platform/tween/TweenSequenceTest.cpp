/*
 * Builds sequences of tweens and callbacks, plays them frame by frame and checks where each item
 * lands on the timeline, how loops, ease and clock reach the children, and what killing or
 * completing does to them. Tests set up the timeline first, move time with Step or StepSeconds,
 * then compare the driven values and the timestamped notes gathered in `trace`. StepSeconds plays
 * frames of 0.125 s, which binary floats hold exactly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/tween/TweenHandle.h"

using namespace engine;
using namespace testing_support;

namespace {

class TweenSequenceTest : public TweenFixture {
protected:
    // A linear tween of `v` to `end`.
    Tween& ToValue(float& v, float end, float duration) {
        // Both lambdas hold `v` by reference, so the float must outlive the tween. The linear ease
        // makes expected values plain fractions of the duration.
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    std::function<void()> Note(const std::string& what) {
        // The time is read when the callback runs, not when Note is called; five characters turn
        // "0.375000" into "0.375".
        return [this, what] { trace.push_back(what + " " + std::to_string(Time::TimeSinceStart()).substr(0, 5)); };
    }
    std::vector<std::string> trace;
};

TEST_F(TweenSequenceTest, ItemsRunAtTheirPlaceOnTheTimeline) {
    Transform& a = Spawn("A").GetTransform();
    Transform& b = Spawn("B").GetTransform();
    float v = 0;
    Sequence& seq = Tweens::NewSequence();
    // Join starts together with the item appended before it, while Insert takes an absolute place.
    // The prepended interval then shifts them all: "early" moves from 0.125 to 0.375, and the
    // length grows from 1.25 to 1.5 s.
    seq.Append(Tweens::Move(a, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("A")))  // 0 .. 0.5
        .Join(Tweens::Scale(b, 2.0f, 0.25f).OnComplete(Note("B")))                           // 0 .. 0.25
        .AppendInterval(0.25f)                                                             // .. 0.75
        .AppendCallback(Note("call"))                                                      // 0.75
        .Append(Tweens::Move(a, {1, 1, 0}, 0.5f).OnComplete(Note("A2")))                   // 0.75 .. 1.25
        .Insert(0.25f, ToValue(v, 1, 0.25f).OnComplete(Note("v")))                         // 0.25 .. 0.5
        .InsertCallback(0.125f, Note("early"))
        .PrependInterval(0.25f)                                                            // all 0.25 later
        .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);

    StepSeconds(0.25f);
    EXPECT_NEAR(a.Position().x, 0.0f, 1e-6f) << "the prepended interval holds everything back";
    StepSeconds(0.25f);
    EXPECT_EQ(a.Position(), (Vector3{0.5f, 0, 0}));
    StepSeconds(1);
    // "A" and "v" both end at 0.750 and report in the order they were added; at 1.500 the child
    // reports before its sequence.
    EXPECT_EQ(trace, (std::vector<std::string>{"early 0.375", "B 0.500", "A 0.750", "v 0.750", "call 1.000",
                                               "A2 1.500", "sequence 1.500"}));
    EXPECT_EQ(a.Position(), (Vector3{1, 1, 0})) << "the second move starts from where the first ended";
    EXPECT_EQ(b.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(v, 1.0f);
}

struct SequenceLoopCase {
    std::string name;
    LoopType type;
    std::vector<float> values;  // after each 0.25 s frame
    int callbacks;              // the callback half way along the timeline
};

class TweenSequenceLoopTest : public TweenSequenceTest, public ::testing::WithParamInterface<SequenceLoopCase> {};

// The timeline lasts 1 s and plays twice. On the fourth frame, at 1.0 s, Restart already shows the
// second pass's start, 0, while Yoyo shows the end, 2, and then runs back. The callback fires once
// per pass, backwards too.
TEST_P(TweenSequenceLoopTest, LoopsReplayOrReverseTheChildren) {
    const SequenceLoopCase& c = GetParam();
    float v = 0;
    int callbacks = 0;
    Tweens::NewSequence()
        .Append(ToValue(v, 1, 0.5f))
        .Append(ToValue(v, 2, 0.5f))
        .InsertCallback(0.5f, [&] { ++callbacks; })
        .SetLoops(2, c.type);
    std::vector<float> seen;
    for (size_t i = 0; i < c.values.size(); ++i) {
        Step(1, 0.25f);
        seen.push_back(v);
    }
    EXPECT_EQ(seen, c.values);
    EXPECT_EQ(callbacks, c.callbacks);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, TweenSequenceLoopTest,
    ::testing::Values(SequenceLoopCase{"Restart", LoopType::Restart, {0.5f, 1, 1.5f, 0, 0.5f, 1, 1.5f, 2}, 2},
                      SequenceLoopCase{"Yoyo", LoopType::Yoyo, {0.5f, 1, 1.5f, 2, 1.5f, 1, 0.5f, 0}, 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenSequenceTest, EaseAndClockOfTheSequenceGovernItsChildren) {
    float v = 0, w = 0;
    Sequence& inner = Tweens::NewSequence().Append(ToValue(w, 1, 0.5f));
    // InQuad bends the outer time: half way gives 0.5 * 0.5 = 0.25 s on the timeline. That is a
    // quarter of the tween of `v`, but half of the 0.5 s tween of `w`.
    Tweens::NewSequence().Append(ToValue(v, 1, 1)).Join(inner).SetEase(Ease::InQuad).SetIgnoreTimeScale();
    Time::SetTimeScale(0);  // the children's own clocks would stall
    StepSeconds(0.5f);
    EXPECT_EQ(v, 0.25f);
    EXPECT_EQ(w, 0.5f) << "a nested sequence runs on the outer timeline";
    StepSeconds(0.5f);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(w, 1.0f);
}

TEST_F(TweenSequenceTest, CallbackKillingItsSequenceStopsTheRestSilently) {
    float v = 0;
    bool completed = false;
    // Declared ahead of the sequence because the callback captures it by reference and needs it
    // filled when it fires.
    TweenHandle seq;
    Tween& second = ToValue(v, 5, 0.5f);
    TweenHandle secondHandle = second;
    seq = Tweens::NewSequence()
              .Append(ToValue(v, 1, 0.5f))
              .AppendCallback([&] { seq.Kill(); })
              .Append(second)
              .OnComplete([&] { completed = true; });
    // The callback fires at 0.5 s, just where `second` would begin. Had that child still played,
    // `v` would be 5 by now.
    StepSeconds(1);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(seq);
    EXPECT_FALSE(secondHandle) << "children die with their sequence";
    EXPECT_FALSE(completed);
}

TEST_F(TweenSequenceTest, CompleteRunsEveryCallbackOnceAndLeavesTheEndValues) {
    float v = 0;
    Sequence& seq = Tweens::NewSequence()
                        .AppendCallback(Note("start"))
                        .Append(ToValue(v, 1, 0.5f).OnComplete(Note("first")))
                        .AppendCallback(Note("middle"))
                        .Append(ToValue(v, 3, 0.5f));
    // No frame is stepped: Complete walks the timeline in order within the call, hence the 0.000
    // stamps.
    TweenHandle h = seq;
    h.Complete();
    EXPECT_EQ(v, 3.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"start 0.000", "first 0.000", "middle 0.000"}));
    EXPECT_FALSE(h);
}

TEST_F(TweenSequenceTest, OnlyFreshTweensJoinAndOnlyBeforeTheSequenceStarts) {
    float v = 0, u = 0, w = 0;
    Tween& running = ToValue(v, 1, 1);
    Step(1, kFrame);
    Sequence& seq = Tweens::NewSequence().Append(ToValue(u, 1, 1)).Append(running);
    EXPECT_TRUE(log.Contains("only a fresh tween", LogLevel::Warning));
    EXPECT_FALSE(running.IsNested());
    Step(1, kFrame);
    seq.Append(ToValue(w, 1, 1));
    EXPECT_TRUE(log.Contains("once the sequence has started", LogLevel::Warning));
    // After ten frames of 0.125 s the refused tween is past its 1 s. As a child appended after the
    // first, its slot would run from 1 to 2 s and it would be unfinished.
    StepSeconds(1);
    EXPECT_EQ(v, 1.0f) << "the refused tween played on its own";
}

}  // namespace
