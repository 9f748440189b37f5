/*
 * Plays clips from a small catalogue through an AudioSource and checks the playing state, the
 * position and the trace of audio events. Sources are either built in code by NewSource or loaded
 * from scene JSON, and time moves when the test steps frames at 60 per second. The trace belongs
 * to the current audio system, which the helpers look up on each call, so they keep working after
 * a restart. A restart also drops the catalogue file, and it has to be added again before clips
 * are looked up.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

// Holds clip fields the way game components do.
class ClipHolder : public Behaviour {
public:
    // Makes both members available to scene files under these names; the load errors use them too,
    // with an index for list entries such as "clips[1]".
    static void Describe(TypeBuilder<ClipHolder>& t) {
        t.Field("clip", &ClipHolder::clip).Field("clips", &ClipHolder::clips);
    }
    AudioClipPtr clip;
    std::vector<AudioClipPtr> clips;
};

class AudioTest : public EngineFixture {
protected:
    // The catalogue is added after the base SetUp and before any clip is looked up.
    void SetUp() override {
        RegisterAudioTypes();
        Registry::Global().RegisterComponent<ClipHolder, Behaviour>("TestClipHolder");
        EngineFixture::SetUp();
        AddCatalogue();
    }

    // "click" is short enough to end within a test, while "music", at 10 s, outlasts all of them.
    void AddCatalogue() {
        content->AddFile(
            "audio/catalogue.json",
            {{"clips", {{{"name", "click"}, {"length", 0.3}}, {{"name", "music"}, {"length", 10}}}}});
    }

    // The source sits on a child object, so its trace lines show the path Canvas/Jump and a test
    // can deactivate its parent.
    AudioSource& NewSource(const std::string& clip) {
        Object& canvas = Engine().CreateObject("Canvas");
        Object& jump = Engine().CreateObject("Jump", &canvas);
        auto& s = jump.AddComponent<AudioSource>();
        s.SetClip(Clip(clip));
        return s;
    }

    static AudioClipPtr Clip(const std::string& name) { return AudioSystem::Current().FindClip(name); }
    static AudioTrace& Trace() { return AudioSystem::Current().Trace(); }
    // Keeps just the kind of each event, in order, for tests that don't care about clip, volume or
    // time.
    static std::vector<AudioEvent> Events() {
        std::vector<AudioEvent> out;
        for (auto& e : Trace().Entries()) out.push_back(e.event);
        return out;
    }
};

// Audio runs on real time, so the time scale changes nothing and pitch sets the speed. 0.3 s at 60
// fps is 18 frames, which makes 17 the last playing one; at pitch 2 the clip needs 9 frames, which
// makes it 8. The position there is 17/60 = 0.283 and 8/60 * 2 = 0.267.
TEST_F(AudioTest, PlaybackEndsAtTheClipLengthOnRealTime) {
    struct Case {
        const char* name;
        float timeScale;
        float pitch;
        int lastPlayingFrame;  // the 0.3 s clip ends on the next frame at 60 fps
    };
    const Case cases[] = {
        {"normal speed", 1, 1, 17},
        {"time stopped", 0, 1, 17},
        {"slow motion", 0.25f, 1, 17},
        {"double pitch", 1, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AddCatalogue();
        Time::SetTimeScale(c.timeScale);
        AudioSource& s = NewSource("click");
        s.pitch = c.pitch;
        s.Play();
        Step(c.lastPlayingFrame);
        EXPECT_TRUE(s.IsPlaying());
        EXPECT_NEAR(s.Time(), c.lastPlayingFrame * kDt * c.pitch, 1e-4);
        Step();
        EXPECT_FALSE(s.IsPlaying());
        // A clip that ends by itself rewinds, just as Stop does.
        EXPECT_EQ(s.Time(), 0);
        // back() on an empty list is undefined, so the test has to stop here if nothing was
        // traced.
        ASSERT_FALSE(Trace().Entries().empty());
        EXPECT_EQ(Trace().Entries().back().event, AudioEvent::End);
        EXPECT_EQ(Trace().Entries().back().clip, "click");
    }
}

// Each case runs a list of operations on the ten-second clip and compares state, position and
// events. Play depends on the state: it continues a paused source, restarts one that has moved on,
// and adds no second start when the position is still at the beginning.
TEST_F(AudioTest, PausePlayAndUnPauseRules) {
    struct Case {
        const char* name;
        std::vector<std::string> ops;  // play, pause, unpause, stop, wait (30 frames = 0.5 s), seek2
        bool playing;
        bool paused;
        float time;
        std::vector<AudioEvent> events;
    };
    using E = AudioEvent;
    const Case cases[] = {
        {"pause holds the position",
         {"play", "wait", "pause", "wait"},
         false,
         true,
         0.5f,
         {E::Play, E::Pause}},
        {"play continues a paused source, traced as an unpause",
         {"play", "wait", "pause", "wait", "play", "wait"},
         true,
         false,
         1.0f,
         {E::Play, E::Pause, E::UnPause}},
        {"unpause continues",
         {"play", "wait", "pause", "unpause", "wait"},
         true,
         false,
         1.0f,
         {E::Play, E::Pause, E::UnPause}},
        {"play restarts a playing source", {"play", "wait", "play"}, true, false, 0.0f, {E::Play, E::Play}},
        {"a second play before the clip moved on is one start", {"play", "play", "wait"}, true, false, 0.5f, {E::Play}},
        {"stop rewinds", {"play", "wait", "stop"}, false, false, 0.0f, {E::Play, E::Stop}},
        {"unpause of a playing source does nothing",
         {"play", "wait", "unpause"},
         true,
         false,
         0.5f,
         {E::Play}},
        {"pause of a stopped source does nothing", {"pause", "unpause"}, false, false, 0.0f, {}},
        {"a stopped source starts where it was set", {"seek2", "play", "wait"}, true, false, 2.5f, {E::Play}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AddCatalogue();
        AudioSource& s = NewSource("music");
        for (auto& op : c.ops) {
            if (op == "play") s.Play();
            if (op == "pause") s.Pause();
            if (op == "unpause") s.UnPause();
            if (op == "stop") s.Stop();
            if (op == "wait") Step(30);
            // Sets the position while the source is stopped; Play must start from there, so half a
            // second later it stands at 2 + 0.5 = 2.5.
            if (op == "seek2") s.SetTime(2);
        }
        EXPECT_EQ(s.IsPlaying(), c.playing);
        EXPECT_EQ(s.IsPaused(), c.paused);
        EXPECT_NEAR(s.Time(), c.time, 1e-4);
        EXPECT_EQ(Events(), c.events);
    }
}

// 30 frames are 0.5 s, so the 0.3 s clip wraps once and stands at 0.2. The wrap must not be traced
// as an End or as a new Play.
TEST_F(AudioTest, LoopWrapsWithoutEnding) {
    AudioSource& s = NewSource("click");
    s.loop = true;
    s.Play();
    Step(30);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.2f, 1e-4);
    EXPECT_EQ(Events(), std::vector<AudioEvent>{AudioEvent::Play});
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndEndByThemselves) {
    AudioSource& s = NewSource("music");
    s.volume = 0.8f;
    s.Play();
    // The scale is multiplied by the source's volume: 0.8 * 0.5 = 0.4, which is the volume traced
    // below.
    s.PlayOneShot(Clip("click"), 0.5f);
    s.PlayOneShot(Clip("click"));
    EXPECT_EQ(s.OneShotCount(), 2) << "two one-shots overlap";
    // 18 frames are 0.3 s, the full length of both one-shots.
    Step(18);
    EXPECT_EQ(s.OneShotCount(), 0);
    EXPECT_TRUE(s.IsPlaying()) << "the clip under the one-shots goes on";
    EXPECT_NEAR(s.Time(), 0.3f, 1e-4);
    const auto& e = Trace().Entries();
    // Play, two PlayOneShot and two End events make five; the check must stop the test here,
    // because the lines below index into the list.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[1].event, AudioEvent::PlayOneShot);
    EXPECT_FLOAT_EQ(e[1].volume, 0.4f);
    EXPECT_EQ(e[3].event, AudioEvent::End);
    EXPECT_EQ(e[3].clip, "click");
    EXPECT_EQ(e[4].event, AudioEvent::End);
}

// All three ways of switching a source off must stop the clip and its one-shots together, so the
// trace ends with two Stop events, one for each sound.
TEST_F(AudioTest, DisablingOrDeactivatingStops) {
    const char* cases[] = {"disable the source", "deactivate its object", "deactivate the parent"};
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        Restart();
        AddCatalogue();
        AudioSource& s = NewSource("music");
        s.Play();
        s.PlayOneShot(Clip("click"));
        Step();
        // Copied into a string so that == compares the text and not the pointers.
        const std::string which = c;
        if (which == "disable the source") s.SetEnabled(false);
        if (which == "deactivate its object") s.GetObject().SetActive(false);
        if (which == "deactivate the parent") s.GetObject().Parent()->SetActive(false);
        EXPECT_FALSE(s.IsPlaying());
        EXPECT_EQ(s.OneShotCount(), 0);
        EXPECT_EQ(Events(), (std::vector<AudioEvent>{AudioEvent::Play, AudioEvent::PlayOneShot,
                                                     AudioEvent::Stop, AudioEvent::Stop}));
        // Cleared so that the warning below can only come from the Play that follows, which must
        // be refused.
        log.Clear();
        s.Play();
        EXPECT_FALSE(s.IsPlaying());
        EXPECT_TRUE(log.Contains("disabled audio source", LogLevel::Warning));
    }
}

TEST_F(AudioTest, TraceTellsTheStoryToItsListeners) {
    std::vector<std::string> heard;
    // The listener writes to a local of this test, so it has to be removed before the test body
    // ends.
    const int id = Trace().AddListener([&](const AudioTraceEntry& e) { heard.push_back(e.Line()); });
    const json scene = {
        {"objects",
         {{{"name", "Canvas"},
           {"children",
            {{{"name", "Jump"},
              {"components", {{{"type", "AudioSource"}, {"clip", "click"}, {"playOnAwake", true}}}}}}}},
          {{"name", "Radio"},
           {"components",
            {{{"type", "AudioSource"}, {"clip", "music"}, {"volume", 0.5}, {"mute", true}}}}}}}};
    // Radio doesn't set playOnAwake and still plays, so that is the default. A muted source is
    // traced as well, and the volume appears in the line when it isn't full.
    ASSERT_TRUE(LoadScene(scene));
    // Exactly the 18 frames that "click" takes, so its End is the last entry and carries the time
    // of this frame.
    Step(18);
    EXPECT_EQ(heard, (std::vector<std::string>{R"(sound: play "click" on Canvas/Jump)",
                                               R"(sound: play "music" on Radio at volume 0.50 (muted))",
                                               R"(sound: end "click" on Canvas/Jump)"}));
    EXPECT_EQ(Trace().Lines(), heard);
    EXPECT_NEAR(Trace().Entries().back().time, 18 * kDt, 1e-5);
    Trace().RemoveListener(id);  // the radio still plays when the engine is torn down
}

// Clip fields are written as catalogue names, and null means no clip. A name that is unknown or
// not a string fails the whole load, with the reason logged.
TEST_F(AudioTest, ClipFieldsNameCatalogueClips) {
    struct Case {
        const char* name;
        json component;
        bool loads;
        const char* error;
    };
    const Case cases[] = {
        {"a clip and a list",
         {{"type", "TestClipHolder"}, {"clip", "click"}, {"clips", {"music", "click"}}},
         true,
         ""},
        {"no clip", {{"type", "TestClipHolder"}, {"clip", nullptr}}, true, ""},
        {"unknown clip", {{"type", "AudioSource"}, {"clip", "boom"}}, false, "unknown audio clip \"boom\""},
        {"unknown clip in a list",
         {{"type", "TestClipHolder"}, {"clips", {"click", "thud"}}},
         false,
         "field \"clips[1]\""},
        {"not a name", {{"type", "AudioSource"}, {"clip", 3}}, false, "expected an audio clip name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const bool loaded = LoadScene({{"objects", {{{"name", "Holder"}, {"components", {c.component}}}}}});
        EXPECT_EQ(loaded, c.loads) << log.Dump();
        if (!c.loads) {
            EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << log.Dump();
        }
    }
    // The last three cases fail to load, so the Holder found here is expected to be the one from
    // "no clip", the last scene that did load.
    auto* holder = FindComponent<ClipHolder>("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->clip, nullptr);

    // Loads the first case again to check what its names turned into: the list keeps its order,
    // and `clip` has the length from the catalogue.
    ASSERT_TRUE(LoadScene({{"objects", {{{"name", "Holder"}, {"components", {cases[0].component}}}}}}));
    holder = FindComponent<ClipHolder>("Holder");
    ASSERT_EQ(holder->clips.size(), 2u);
    EXPECT_EQ(holder->clips[0]->Name(), "music");
    EXPECT_FLOAT_EQ(holder->clip->Length(), 0.3f);
}

TEST_F(AudioTest, MissingCatalogueIsALoadErrorNamingIt) {
    // Takes away the catalogue that SetUp added, so the scene names a clip with no catalogue to
    // find it in.
    Restart();
    const json scene = {
        {"objects", {{{"name", "A"}, {"components", {{{"type", "AudioSource"}, {"clip", "click"}}}}}}}};
    EXPECT_FALSE(LoadScene(scene));
    EXPECT_TRUE(log.Contains("audio/catalogue.json", LogLevel::Error)) << log.Dump();
}

}  // namespace
