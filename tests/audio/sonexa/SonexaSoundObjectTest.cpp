/*
 * Follows pooled sound objects through the handles that Play returns: fading in and out, going
 * back to the pool, being reused and being parented elsewhere. The tests advance frames with Step
 * and then read the source's volume or the object's free flag. Full volume is 0.5 for items of
 * "first", from its category volume, and 1 for "long2", which is in "second".
 */
#include <gtest/gtest.h>

#include "audio/sonexa/SonexaFixture.h"
#include "platform/Engine.h"
#include "platform/Time.h"

using namespace sonexa_test;

namespace {

class SonexaSoundObject : public SonexaFixture {};

// Frames until a fade ends, with the object's own float steps.
int FadeFrames(float fadeTime, float dt) {
    // 0.5 s at 1/50 s gives a step of 1 / 25 = 0.04, so 25 additions reach 1. The sum is built up
    // in float instead of divided out, because rounding can shift the last frame.
    const float step = 1.0f / (fadeTime / dt);
    float x = 0;
    int frames = 0;
    do {
        x += step;
        ++frames;
    } while (x < 1);
    return frames;
}

TEST_F(SonexaSoundObject, AFadeTakesTheFramesItsFirstDeltaGives) {
    Load();
    struct Case {
        float fadeTime;
        float dt;       // the frame in which the fade begins
        float laterDt;  // later frames do not change the count (the 2 s clip must outlast the fade)
    };
    // The fourth case needs 30 frames by its first delta; at 1/120 s they last 0.25 s instead of 1
    // s, which shows that the later delta is not used.
    const Case cases[] = {{0.5f, 1 / 50.0f, 1 / 50.0f}, {0.5f, 1 / 50.0f, 1 / 40.0f}, {0.3f, 1 / 60.0f, 1 / 60.0f},
                          {1.0f, 1 / 30.0f, 1 / 120.0f}, {0.1f, 1 / 60.0f, 1 / 60.0f}};
    EXPECT_EQ(FadeFrames(0.5f, 1 / 50.0f), 25);
    for (const Case& c : cases) {
        // This frame's delta is the one the fade sees when Play is called right after it.
        Step(1, c.dt);
        auto handle = Play({"long"}, false, c.fadeTime);
        engine::AudioSource& s = *handle->AudioObject()->source();
        EXPECT_EQ(s.volume, 0.0f);
        int frames = 0;
        float last = 0;
        // The cap of 1000 frames turns a fade that never ends into a failure instead of a hang.
        while (s.volume < 0.5f && frames < 1000) {
            Step(1, c.laterDt);
            ++frames;
            EXPECT_GE(s.volume, last);
            last = s.volume;
        }
        EXPECT_EQ(frames, FadeFrames(c.fadeTime, c.dt)) << c.fadeTime << " s at " << c.dt;
        handle->Stop(false);
    }
}

TEST_F(SonexaSoundObject, ShortFadesAndFramesWithoutTimeSetTheVolumeAtOnce) {
    Load();
    // 0.09 s is just under the 0.1 s that still fades in the test above.
    auto quick = Play({"long"}, false, 0.09f);
    EXPECT_EQ(quick->AudioObject()->source()->volume, 0.5f);
    engine::Time::SetTimeScale(0);
    Step();
    auto still = Play({"long2"}, false, 0.5f);
    EXPECT_EQ(still->AudioObject()->source()->volume, 1.0f) << "a zero delta would never end the fade";
    engine::Time::SetTimeScale(1);
}

TEST_F(SonexaSoundObject, AStopDuringAFadeInFadesOutWhileTheFadeInEnds) {
    Load();
    auto handle = Play({"long"}, false, 0.5f, 0.5f);
    Sonexa::SoundObject* obj = handle->AudioObject().Get();
    engine::AudioSource& s = *obj->source();
    // 100 default steps pass 1.5 s but not 2 s (see the pool test below), so ten take 0.15 to 0.2
    // s and the 0.5 s fade-in is still running at the stop.
    Step(10);
    handle->Stop(false);
    EXPECT_FALSE(obj->IsFree()) << "fading out";
    Step(40);
    EXPECT_TRUE(obj->IsFree());
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.pitch, 1.0f);
    EXPECT_FALSE(obj->GetObject().ActiveSelf());
}

TEST_F(SonexaSoundObject, AnObjectBackFromItsPoolCarriesNoFadeIntoItsNextItem) {
    Load();
    auto first = Play({"long"}, false, 0, 0.5f);
    Sonexa::SoundObject* obj = first->AudioObject().Get();
    Step(100);  // past 1.5 s of 2: the end fade runs
    const float fading = obj->source()->volume;
    // Both bounds prove that the end fade is under way; otherwise the rest of the test would show
    // nothing.
    ASSERT_LT(fading, 0.5f);
    ASSERT_GT(fading, 0.0f);
    engine::Time::SetTimeScale(0);
    Step();
    first->Stop(false);  // no scaled time: the stop is at once, the end fade is cut short
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(obj->IsFree());
    auto second = Play({"long"});
    ASSERT_EQ(second->AudioObject().Get(), obj) << "the pool hands the same object out again";
    // Ten frames give a leftover fade time to pull the volume away from 0.5.
    Step(10);
    EXPECT_EQ(obj->source()->volume, 0.5f) << "the next item keeps its own volume";
}

TEST_F(SonexaSoundObject, PoolsReuseFreeObjectsAndGrowOnlyWhenAllAreBusy) {
    Load();
    auto one = Play({"a"});
    auto two = Play({"b"});
    EXPECT_EQ(PoolSize(), 2u);
    EXPECT_NE(one->AudioObject().Get(), two->AudioObject().Get());
    // Thirty steps outlast the 0.3 s clips, so both objects are free again before the loop asks
    // for two more.
    Step(30);
    for (int i = 0; i < 5; ++i) {
        Play({"a"});
        Play({"c"});
        Step(30);
    }
    EXPECT_EQ(PoolSize(), 2u);
    EXPECT_EQ(Controller().cueManager().Cues().size(), 2u);
}

TEST_F(SonexaSoundObject, AnObjectUnderARequestsParentGoesBackToItsHolder) {
    Load();
    engine::Object& speaker = engine::Engine::Current().CreateObject("Speaker");
    speaker.GetTransform().SetPosition({3, 0, 0});
    Sonexa::PlaySoundSettings s;
    s.Init();
    s.name = "a";
    s.parent = &speaker.GetTransform();
    auto handle = Controller().Play(s);
    engine::Object& obj = handle->AudioObject()->GetObject();
    EXPECT_EQ(obj.Parent(), &speaker);
    EXPECT_EQ(obj.GetTransform().Position().x, 3.0f) << "placed at the parent, not kept in the world";
    Step(30);
    EXPECT_EQ(obj.Parent(), Holder());
    EXPECT_FALSE(obj.ActiveSelf());
}

}  // namespace
