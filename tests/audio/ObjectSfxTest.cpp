/*
 * Tests two ways for scene objects to make sound: a relay that drives the AudioSource on its own
 * object, and a player model whose event methods name sounds for the audio manager. The relay
 * tests use Load(), which adds a "Lamp" to the shared audio rig, and read the state of its source.
 * The model test builds its scene itself, with and without the manager, and counts sound starts.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "app/types/AudioTypes.h"
#include "audio/ObjectSfx.h"
#include "audio/PlayerSfx.h"
#include "common/Constant.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "support/AudioRig.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;
using namespace testing_support;
using game::AudioManager;
using game::ObjectSfx;
using nlohmann::json;

namespace {

class ObjectSfxTest : public EngineFixture {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        game::RegisterAudioTypes();
        EngineFixture::SetUp();
        Prefs::Open(dir.Path());
        AddAudioContent(*content, {"roar"});
    }
    void TearDown() override {
        Prefs::Close();
        EngineFixture::TearDown();
    }
    // The flag goes to the relay, while the source's own playOnAwake stays false, so a lamp that
    // sounds after loading was started by the relay.
    void Load(bool playerOnAwake) {
        json objects = AudioRigObjects();
        objects.push_back({{"name", "Lamp"},
                           {"components",
                            {{{"type", "AudioSource"}, {"clip", "roar"}, {"playOnAwake", false}},
                             {{"type", "ObjectSfx"}, {"audioSource", "Lamp#AudioSource"}, {"playerOnAwake", playerOnAwake}}}}});
        ASSERT_TRUE(LoadScene({{"objects", objects}})) << log.Dump();
        Step();
    }
    AudioSource& Source() { return *FindComponent<AudioSource>("Lamp"); }
    ObjectSfx& Relay() { return *FindComponent<ObjectSfx>("Lamp"); }

    TempDir dir;
};

TEST_F(ObjectSfxTest, StartsItsLoopAndFollowsTheGlobalPause) {
    Load(true);
    ASSERT_TRUE(Source().IsPlaying());
    // The scene data does not set loop, so the relay must have switched it on.
    EXPECT_TRUE(Source().loop);
    AudioManager::ins->Pause();
    EXPECT_TRUE(Source().IsPaused());
    AudioManager::ins->Resume();
    EXPECT_FALSE(Source().IsPaused());
    // Hidden and shown again: still subscribed, and the loop is not restarted by the relay.
    Relay().GetObject().SetActive(false);
    Relay().GetObject().SetActive(true);
    EXPECT_FALSE(Source().IsPlaying());
    // A pause shows only on a source that is sounding, so the loop is started by hand before the
    // subscription is checked.
    Relay().Play();
    AudioManager::ins->Pause();
    EXPECT_TRUE(Source().IsPaused());
}

TEST_F(ObjectSfxTest, OneShotsOverlapAndTheSoundSwitchSilencesEverything) {
    struct Case {
        bool soundOn;
        int oneShots;
        bool looping;
    };
    // The preference is stored first and the scene loaded anew for each row, so the relay starts
    // with the switch already in its new position.
    for (const Case& c : {Case{true, 2, true}, Case{false, 0, false}}) {
        Prefs::SetInt(game::Constant::isSound, c.soundOn ? 1 : 0);
        Load(false);
        Relay().PlayOneShot();
        // The second call comes in the same frame, so a count of 2 shows that it did not cut off
        // the first.
        Relay().PlayOneShot();
        EXPECT_EQ(Source().OneShotCount(), c.oneShots) << c.soundOn;
        Relay().Play();
        // Loop is off in the scene data, so this flag tells whether Play() got through: it stays
        // false when the sound switch is off.
        EXPECT_EQ(Source().loop, c.looping) << c.soundOn;
    }
}

}  // namespace

namespace {

// The player model's animation events name their sounds; without an audio manager they play nothing.
TEST_F(ObjectSfxTest, ThePlayerModelPlaysItsFootstepsAndJumps) {
    AddAudioContent(*content, {"footstep", "jump"});
    for (bool withManager : {true, false}) {
        SCOPED_TRACE(withManager ? "with the audio manager" : "without one");
        // The bare scene holds only the model, so its calls find no manager and must return
        // quietly.
        json objects = withManager ? AudioRigObjects() : json::array();
        objects.push_back({{"name", "Model"}, {"components", {{{"type", "PlayerSfx"}}}}});
        ASSERT_TRUE(LoadScene({{"objects", objects}})) << log.Dump();
        Step();
        auto* model = FindComponent<game::PlayerSfx>("Model");
        // Starts are measured as a difference from these counts, so those of the earlier round are
        // not counted again. With the manager the expected gains are 2 footsteps and 1 jump,
        // without it 0 and 0.
        const int steps = SoundStarts("footstep"), jumps = SoundStarts("jump");
        model->SfxFootStep();
        model->SfxFootStep();
        model->SfxJump();
        Step(2);
        EXPECT_EQ(SoundStarts("footstep") - steps, withManager ? 2 : 0);
        EXPECT_EQ(SoundStarts("jump") - jumps, withManager ? 1 : 0);
    }
}

}  // namespace
