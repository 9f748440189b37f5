/*
 * Drives the audio manager inside a small scene and checks the music source, the voice source and
 * the pooled effect objects it controls. SetUp opens preferences in a temporary folder and adds
 * clips and a sound list; a test then calls Load(), which builds the scene and takes one step.
 * Tests that turn a switch off store it before Load(), so the scene starts with it. Time moves
 * through Step(), sixty steps to a second, which is how fades and clip positions are measured.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "app/types/AudioTypes.h"
#include "audio/ConversationAudio.h"
#include "audio/sonexa/SoundController.h"
#include "common/Constant.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "support/EngineFixture.h"
#include "support/AudioRig.h"
#include "support/TempDir.h"

using namespace engine;
using namespace testing_support;
using game::AudioManager;
using nlohmann::json;

namespace {

// The accessors dereference what they find, so they are valid only after Load(), and Sfx() only
// once the named sound has been given its object.
class AudioManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        game::RegisterAudioTypes();
        EngineFixture::SetUp();
        // Opened before a scene exists, so that a test can store a switch ahead of Load().
        Prefs::Open(dir.Path());
        AddAudioContent(*content, {"click", "bang"});
        // A muted category ahead of the real one, and a category volume.
        content->AddFile("assets/Sounds.json",
                         {{"type", "SoundControllerData"},
                          {"items",
                           {{{"name", "muted"}, {"isMute", true}, {"soundItems", {{{"name", "bang"}, {"clips", {"bang"}}}}}},
                            {{"name", "ui"},
                             {"categoryVolume", 0.5},
                             {"soundItems", {{{"name", "click"}, {"clips", {"click"}}}, {{"name", "bang"}, {"clips", {"bang"}}}}}}}}});
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the preferences are closed
        // while dir still exists.
        Prefs::Close();
        EngineFixture::TearDown();
    }

    void Load() {
        ASSERT_TRUE(LoadScene({{"objects", AudioRigObjects()}})) << log.Dump();
        // The first track is expected to be playing after this step.
        Step();
    }
    AudioSource& Music() { return *FindComponent<AudioSource>("Music"); }
    // The pooled sound object that plays `name`.
    AudioSource& Sfx(const std::string& name) { return *FindComponent<AudioSource>("Sfx/SoundObject ::: POOL/" + name); }
    // Counts the starts traced since the last Clear(). The path prefix keeps out music and voice,
    // which play on other objects.
    static int Plays() {
        int n = 0;
        for (const auto& e : AudioSystem::Current().Trace().Entries())
            if (e.event == AudioEvent::Play && e.objectPath.starts_with("Sfx/SoundObject ::: POOL/")) ++n;
        return n;
    }
    AudioSource& Voice() { return *FindComponent<AudioSource>("Voice"); }

    TempDir dir;
};

TEST_F(AudioManagerTest, StartsTrackZeroAndRestartsATrackThatPlays) {
    Load();
    ASSERT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip()->Name(), "track0");
    EXPECT_TRUE(Music().loop);
    // Moves the track about a second in, so that the zero read after PlayMusic shows a restart.
    // Without it, a call that ignored the playing track would pass too.
    Step(60);
    EXPECT_GT(Music().Time(), 0.9f);
    AudioManager::ins->PlayMusic(0, 0.5f);
    EXPECT_EQ(Music().Time(), 0.0f);
    EXPECT_EQ(Music().volume, 0.5f);
}

TEST_F(AudioManagerTest, ResetMusicFadesLinearlyOnScaledTimeThenPlaysTrackZero) {
    Load();
    AudioManager::ins->PlayMusic(4, 0.75f);
    AudioManager::ins->ResetMusic(2);
    Step(60);  // one second of two
    // Halfway through, a fade from full volume to silence stands at 1 - 1/2 = 0.5. A fade starting
    // from the track's own 0.75 would read 0.375 and fail.
    EXPECT_NEAR(Music().volume, 0.5f, 0.02f);
    EXPECT_EQ(Music().Clip()->Name(), "track4");
    AudioManager::ins->PlayMusic(2, 1);  // a track started during the fade is faded too
    // With the scale at zero the fade makes no progress but still sets the volume: the new track
    // asked for 1 and is held at 0.5.
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_EQ(Music().Clip()->Name(), "track2");
    EXPECT_NEAR(Music().volume, 0.5f, 0.02f) << "the fade holds its level while time stands still";
    Time::SetTimeScale(1);
    // One second of the fade is left, which is 60 steps. Two more let track zero begin, and it
    // must then be less than 0.1 s, or six steps, in.
    Step(62);
    EXPECT_EQ(Music().Clip()->Name(), "track0");
    EXPECT_EQ(Music().volume, 1.0f);
    EXPECT_LT(Music().Time(), 0.1f);
}

TEST_F(AudioManagerTest, PauseAndResumeRules) {
    Load();
    int paused = 0, resumed = 0;
    AudioManager::ins->pauseSound.AddListener([&] { ++paused; });
    AudioManager::ins->resumeSound.AddListener([&] { ++resumed; });
    AudioManager::ins->PLaySound("click");
    FindComponent<game::ConversationAudio>("Voice")->LoadVoice("bang");
    // The voice clip arrives some steps after the request. Pausing at once would find no voice
    // line to pause.
    Step(2);
    AudioManager::ins->Pause();
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_TRUE(Voice().IsPaused());
    EXPECT_TRUE(Sfx("click").IsPaused());
    AudioManager::ins->ResumeSound();
    EXPECT_TRUE(Music().IsPaused()) << "ResumeSound leaves the music paused";
    EXPECT_FALSE(Voice().IsPaused());
    AudioManager::ins->Resume();
    EXPECT_FALSE(Music().IsPaused());
    EXPECT_EQ(paused, 1);
    // ResumeSound and Resume each raise the event, even though the second finds the effects
    // already resumed.
    EXPECT_EQ(resumed, 2);
}

TEST_F(AudioManagerTest, WithTheSoundSwitchOffEffectsAreIgnoredButResumeStillRaises) {
    // Stored before Load(), so the switch is already off when the scene starts.
    Prefs::SetInt(game::Constant::isSound, 0);
    Load();
    int paused = 0, resumed = 0;
    AudioManager::ins->pauseSound.AddListener([&] { ++paused; });
    AudioManager::ins->resumeSound.AddListener([&] { ++resumed; });
    AudioManager::ins->PLaySound("click");
    EXPECT_EQ(Find("Sfx/SoundObject ::: POOL"), nullptr) << "no cue and no sound object";
    AudioManager::ins->Pause();
    EXPECT_TRUE(Music().IsPaused()) << "Pause still pauses the music";
    EXPECT_FALSE(Voice().IsPaused());
    AudioManager::ins->ResumeSound();
    EXPECT_EQ(paused, 0);
    // Listeners can get a resume with no pause before it, so they must not rely on the two coming
    // in pairs.
    EXPECT_EQ(resumed, 1);
}

TEST_F(AudioManagerTest, WithTheMusicSwitchOffTracksAreIgnored) {
    Prefs::SetInt(game::Constant::isMusic, 0);
    Load();
    EXPECT_FALSE(Music().IsPlaying());
    // Neither the track started with the scene nor one asked for by number gets through.
    AudioManager::ins->PlayMusic(1, 1);
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(AudioManagerTest, ANamedSoundPlaysOnAPooledSoundObject) {
    Load();
    struct Case {
        const char* name;
        int plays;
    };
    // "Click" fails because case matters. "bang" is listed in both categories, and the muted one
    // ahead is passed over, so it plays once and not twice or never.
    const Case cases[] = {{"click", 1}, {"Click", 0}, {"bang", 1}, {"nothing", 0}};
    for (const Case& c : cases) {
        // Each row must count its own starts only.
        AudioSystem::Current().Trace().Clear();
        AudioManager::ins->PLaySound(c.name);
        EXPECT_EQ(Plays(), c.plays) << c.name;
    }
    EXPECT_EQ(Sfx("bang").volume, 0.5f) << "the category volume of the unmuted category";
    // Half a second lets both effects finish, so the next "click" can take a finished object and
    // the pool stays at two.
    Step(30);
    AudioManager::ins->PLaySound("click");
    EXPECT_EQ(Find("Sfx/SoundObject ::: POOL")->Children().size(), 2u) << "a finished object is reused";
}

TEST_F(AudioManagerTest, OnlyTheNewestVoiceLinePlays) {
    Load();
    auto& voice = *FindComponent<game::ConversationAudio>("Voice");
    voice.LoadVoice("click");
    // Asked for before the first clip has arrived, so the earlier request must not set its clip
    // afterwards.
    voice.LoadVoice("bang");
    Step(3);
    ASSERT_TRUE(Voice().Clip());
    EXPECT_EQ(Voice().Clip()->Name(), "bang");
    EXPECT_TRUE(Voice().IsPlaying());
    voice.LoadVoice("missing");
    Step(3);
    EXPECT_EQ(Voice().Clip(), nullptr) << "a failed load stops the earlier line and leaves no clip";
    EXPECT_FALSE(Voice().IsPlaying());
}

// The pause panel and the death screen pause the sound; a line whose clip arrives then must wait.
TEST_F(AudioManagerTest, AVoiceLineArrivingDuringThePauseWaitsForTheResume) {
    Load();
    auto& voice = *FindComponent<game::ConversationAudio>("Voice");
    for (bool lineBeforePause : {false, true}) {
        SCOPED_TRACE(lineBeforePause ? "a line was playing" : "nothing was playing");
        // The second round would otherwise begin with "bang" from the first still playing.
        Voice().Stop();
        if (lineBeforePause) {
            voice.LoadVoice("click");
            Step(3);
            ASSERT_TRUE(Voice().IsPlaying());
        }
        AudioManager::ins->PauseSound();
        // In the second round this replaces a line that is itself paused. Both rounds must end in
        // the same state.
        voice.LoadVoice("bang");
        Step(3);
        ASSERT_TRUE(Voice().Clip());
        EXPECT_EQ(Voice().Clip()->Name(), "bang");
        EXPECT_FALSE(Voice().IsPlaying());
        // A waiting line reports paused and not playing, even if the source was silent when the
        // pause came. That state is what lets ResumeSound start it.
        EXPECT_TRUE(Voice().IsPaused());
        AudioManager::ins->ResumeSound();
        EXPECT_TRUE(Voice().IsPlaying());
        EXPECT_EQ(Voice().Time(), 0.0f) << "the line starts from its beginning at the resume";
    }
}

}  // namespace
