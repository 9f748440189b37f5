/*
 * Follows cues from start to end: sequences, loops, pauses, stops and replays, and the state in
 * which each leaves the handle and the pooled sound object. A handle stands for a cue while it
 * plays and gets the detached ID when the cue ends, after which the cue and its object can be used
 * again. Several tests start sounds from inside the end callbacks, where the cue being ended and
 * the cue list are still in use.
 */
#include <gtest/gtest.h>

#include "audio/sonexa/SonexaFixture.h"
#include "platform/Content.h"

using namespace sonexa_test;
using Sonexa::SoundCue;
using Sonexa::SoundCueProxy;

namespace {

class SonexaCue : public SonexaFixture {
protected:
    // Records item ends and the cue's end on a handle.
    void Watch(const std::shared_ptr<Sonexa::ISoundCue>& handle) {
        handle->OnPlayEnded([this](const std::string& name) { events.push_back(name); });
        handle->OnPlayCueEnded([this](SoundCue&) { events.push_back("end"); });
    }
    // Holds item names in the order they ended, with "end" for the cue itself. Tests that watch
    // more than one handle clear it in between.
    std::vector<std::string> events;
};

TEST_F(SonexaCue, ASequencePlaysInOrderAndOnlyTheLastItemFades) {
    Load();
    ClearTrace();
    auto handle = Play({"a", "b", "long"}, false, 0.5f, 0);
    ASSERT_TRUE(handle && handle->IsPlaying());
    Watch(handle);
    EXPECT_EQ(handle->AudioObject()->source()->volume, 0.5f) << "no fade before the last item";
    // After 0.75 s the third item is playing. The first alone took 0.3 s, so the third is less
    // than 0.45 s old and still inside its 0.5 s fade.
    Step(45);
    ASSERT_EQ(handle->AudioObject()->ID(), "long");
    EXPECT_LT(handle->AudioObject()->source()->volume, 0.5f) << "the last item fades in";
    Step(150);
    EXPECT_EQ(Started(), (std::vector<std::string>{"a", "b", "long"}));
    // The last item reports its own end before the cue reports its end.
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "long", "end"}));
    EXPECT_FALSE(handle->IsPlaying());
    EXPECT_EQ(handle->ID(), SoundCueProxy::kDetachedID);
    EXPECT_EQ(Play({"c"})->ID(), 0) << "the free cue is reused with its number";
}

TEST_F(SonexaCue, ALoopWrapsAndSkipsMutedCategoriesOnEachWrap) {
    Load();
    ClearTrace();
    auto handle = Play({"a", "c", "b"}, true);
    Step(60);
    // The mute comes while the loop runs. Names are matched to categories again at each wrap, so
    // "c" drops out from the next pass on, and the pass under way may still play it.
    Controller().SetMute("second", true);
    Step(60);
    handle->Stop(true);
    std::vector<std::string> started = Started();
    // The checks below read the first four and the last three starts. Seven entries keep the two
    // ranges from overlapping.
    ASSERT_GE(started.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(started.begin(), started.begin() + 4),
              (std::vector<std::string>{"a", "c", "b", "a"}));
    EXPECT_EQ(std::vector<std::string>(started.end() - 3, started.end()), (std::vector<std::string>{"b", "a", "b"}))
        << "c (second) no longer plays";
    EXPECT_FALSE(handle->IsPlaying());
    EXPECT_EQ(Holder()->Children().size(), 1u);
    EXPECT_TRUE(Holder()->Children()[0]->ActiveSelf()) << "a looping cue's object stays where it is";
}

TEST_F(SonexaCue, StopDetachesTheHandleAndCallsTheEndOnlyWhenAsked) {
    Load();
    for (bool call : {false, true}) {
        events.clear();
        auto handle = Play({"long"});
        Watch(handle);
        handle->Stop(call);
        EXPECT_EQ(events, call ? std::vector<std::string>{"end"} : std::vector<std::string>{}) << call;
        EXPECT_EQ(handle->ID(), SoundCueProxy::kDetachedID);
        // Clears the log so that both messages must come from the calls on the detached handle,
        // which do nothing else.
        log.Clear();
        handle->Stop(true);
        handle->Pause();
        EXPECT_TRUE(log.Contains("NO SOUND CUE to Stop!!!"));
        EXPECT_TRUE(log.Contains("NO SOUND CUE to pause!!!"));
    }
}

TEST_F(SonexaCue, PauseHoldsAnItemAndResumeRestartsCuesStartedDuringThePause) {
    Load();
    auto before = Play({"long"});
    Step(30);
    Controller().PauseAll();
    auto during = Play({"long2"});
    // Five seconds pass. The paused cue must still stand at the 0.5 s it had reached, while the
    // cue started after PauseAll runs out: a pause reaches the cues playing at that moment, not
    // later ones.
    Step(300);
    EXPECT_TRUE(before->IsPlaying()) << "a paused item is never taken as finished";
    EXPECT_NEAR(before->AudioObject()->source()->Time(), 0.5f, 0.02f);
    EXPECT_FALSE(during->IsPlaying()) << "a cue started during the pause plays on and ends";
    Controller().PauseAll();
    auto late = Play({"long2"});
    // Takes the late cue half a second in, so that the zero read after ResumeAll can only come
    // from a restart.
    Step(30);
    Controller().ResumeAll();
    EXPECT_FALSE(before->AudioObject()->source()->IsPaused());
    EXPECT_NEAR(late->AudioObject()->source()->Time(), 0.0f, 1e-4f)
        << "resuming a cue that was not paused plays it again from its start";
}

// Faults mended in the package.
TEST_F(SonexaCue, AReplayThatCannotStartDetachesItsHandleAndReturnsItsObject) {
    Load();
    auto handle = Play({"a"}, false, 0, 0, "first");
    Step(30);
    // The cue was limited to this category, so once it is muted the replay finds no item and
    // cannot start.
    Controller().SetMute("first", true);
    EXPECT_EQ(Replay(handle), handle);
    EXPECT_EQ(handle->ID(), SoundCueProxy::kDetachedID);
    ASSERT_EQ(Holder()->Children().size(), 1u);
    EXPECT_FALSE(Holder()->Children()[0]->ActiveSelf()) << "the object is back in its pool";
}

TEST_F(SonexaCue, APlayStartedInsideTheCueEndedCallbackKeepsItsHandleAndCallbacks) {
    Load();
    auto handle = Play({"a"});
    int ends = 0;
    handle->OnPlayCueEnded([&](SoundCue&) {
        // Only the first end replays. Without the count the sound would start again at each end.
        if (++ends == 1) Replay(handle);
    });
    Step(30);
    EXPECT_EQ(ends, 1);
    // The item lasts 18 steps, so after 30 the replay is about 12 steps in. The ending cue must
    // finish its clean-up without detaching the handle that its own callback has just put to use
    // again.
    ASSERT_TRUE(handle->IsPlaying()) << "the replay, likely on the same cue, keeps its handle";
    bool ended = false;
    // Registered on the replay, to show that the handle still reports the end of its new cue.
    handle->OnPlayCueEnded([&](SoundCue&) { ended = true; });
    Step(30);
    EXPECT_TRUE(ended);
}

TEST_F(SonexaCue, StoppingEveryCueIsSafeWhileCallbacksAddCues) {
    Load();
    std::vector<std::shared_ptr<Sonexa::ISoundCue>> started;
    for (int i = 0; i < 3; ++i) {
        auto h = Play({"long"});
        h->OnPlayCueEnded([&](SoundCue&) {
            // Three callbacks add 12 cues each, 36 in all, so the cue list grows while StopAll is
            // working through it. StopAll must neither lose its place nor stop the new cues.
            for (int k = 0; k < 12; ++k) started.push_back(Play({"long2"}));
        });
    }
    Controller().StopAll(true);
    ASSERT_EQ(started.size(), 36u);
    for (auto& h : started) EXPECT_TRUE(h->IsPlaying()) << "cues started by the callbacks play on";
}

TEST_F(SonexaCue, AStopClearsTheObjectsPausedFlag) {
    Load();
    auto handle = Play({"a"});
    // Kept as a plain pointer because the handle is detached by the stop and can no longer give
    // its object.
    Sonexa::SoundObject* obj = handle->AudioObject().Get();
    handle->Pause();
    handle->Stop(false);
    EXPECT_FALSE(obj->IsPaused());
    auto next = Play({"b"});
    ASSERT_EQ(next->AudioObject().Get(), obj) << "the same object is reused";
    // A paused object is not taken as finished, so a flag left over from the first cue would keep
    // this one playing for ever.
    Step(30);
    EXPECT_FALSE(next->IsPlaying()) << "its item is seen to end";
}

TEST_F(SonexaCue, ADestroyedSoundObjectEndsItsCue) {
    Load();
    auto handle = Play({"long"});
    bool ended = false;
    handle->OnPlayCueEnded([&](SoundCue&) { ended = true; });
    // Takes the object away under a playing cue. The next step must notice it, end the cue with
    // its callback and detach the handle.
    engine::Destroy(&handle->AudioObject()->GetObject());
    Step();
    EXPECT_TRUE(ended);
    EXPECT_EQ(handle->ID(), SoundCueProxy::kDetachedID);
    // The pool must make a new object here and not hand out the destroyed one.
    auto next = Play({"long"});
    ASSERT_TRUE(next && next->IsPlaying());
    EXPECT_EQ(Holder()->Children().size(), 1u) << "the dead entry left the pool";
}

}  // namespace
