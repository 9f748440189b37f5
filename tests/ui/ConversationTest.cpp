/*
 * Drives the conversation banner frame by frame and checks its text, voice, queue and slide
 * positions. Two public fields tell the phases apart: while a line is up, `key` names it and
 * `isDisplay` is true; when it starts to leave, `key` empties; when the slide out ends,
 * `isDisplay` turns false. The expected numbers are frames at 60 per second, with a tolerance of
 * one where a wait is measured. SetUp registers the audio types before the base set-up and loads
 * the scene last, as the scene needs both.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/types/AudioTypes.h"
#include "audio/ConversationAudio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "tests/ui/BannerFixture.h"
#include "ui/Conversation.h"

using namespace engine;
using game::Conversation;
using nlohmann::json;

namespace ui_banner_test {
namespace {

class ConversationTest : public BannerFixture {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        game::RegisterAudioTypes();
        BannerFixture::SetUp();
        Load();
    }

    // Sets `panel` and `banner` for the scene it loads. After a Restart the old pointers are dead,
    // so this must run again, after AddStringTables, before either is used.
    void Load() {
        // CC102 has text but no clip, so the tests ask for it without voice.
        content->AddFile(
            "audio/catalogue.json",
            {{"clips", {{{"name", "CC100"}, {"length", 2}}, {{"name", "CC101"}, {"length", 2}}}}});
        json voice = {{"name", "Voice"},
                      {"components",
                       {{{"type", "AudioSource"}, {"playOnAwake", false}},
                        {{"type", "ConversationAudio"}, {"audioSource", "Voice#AudioSource"}}}}};
        json hud = {{"name", "HUD"},
                    {"children",
                     {Banner("Conversation", "Conversation", "CC",
                             {{"conversationAudio", "Voice#ConversationAudio"}})}}};
        ASSERT_TRUE(LoadScene({{"objects", {voice, hud}}}));
        Step();
        panel = Find("HUD/Conversation");
        banner = panel->GetComponent<Conversation>().Get();
    }

    // Frames stepped until `done` holds, or -1 after `limit` frames.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // Steps before it checks, so the smallest result is 1 even when the condition already
        // holds. The default limit of 600 frames is 10 seconds.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }
    // Needs both fields, since isDisplay is still true for a line that is sliding out.
    int UntilShown(const std::string& key) {
        return FramesUntil([&] { return banner->key == key && banner->isDisplay; });
    }
    // Stops when the key empties, which is the start of the slide out and not its end.
    int UntilLeaving() {
        return FramesUntil([&] { return banner->key.empty(); });
    }
    int UntilFree() {
        return FramesUntil([&] { return !banner->isDisplay; });
    }

    std::vector<std::string> VoicePlays() {
        std::vector<std::string> out;
        // Keeps only Play events from the voice object, so other sources cannot affect the result.
        for (auto& e : AudioSystem::Current().Trace().Entries())
            if (e.event == AudioEvent::Play && e.objectPath == "Voice") out.push_back(e.clip);
        return out;
    }

    engine::Object* panel = nullptr;
    Conversation* banner = nullptr;
};

TEST_F(ConversationTest, ALineIsLocalisedShownForItsStayAndVoicedWhenAsked) {
    struct Case {
        const char* locale;
        bool isAudio;
        const char* text;
    };
    const Case cases[] = {
        {"en", true, "Where am I?"}, {"vi", true, "Tôi đang ở đâu?"}, {"en", false, "Where am I?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.isAudio ? " voiced" : " silent"));
        // Each case gets a new engine and content, so the locale and the audio trace of one case
        // do not reach the next.
        Restart();
        AddStringTables();
        Load();
        ASSERT_TRUE(Localization::SetSelectedLocale(c.locale));
        banner->OnDisplay("CC100", 2.0f, c.isAudio);
        EXPECT_EQ(banner->timedelay, 2.0f);
        ASSERT_EQ(UntilShown("CC100"), 1) << "a free banner takes the line on the next frame";
        EXPECT_EQ(TextOf(*panel), c.text);
        Step(5);
        EXPECT_EQ(VoicePlays(), c.isAudio ? std::vector<std::string>{"CC100"} : std::vector<std::string>{});

        Step(60);
        EXPECT_FLOAT_EQ(PanelY(*panel), kShowY);
        // A stay of 2 seconds is 120 frames, of which 1 + 5 + 60 = 66 have gone by here, leaving
        // 54.
        EXPECT_NEAR(UntilLeaving(), 120 - 66, 1);
        // The slide out takes about 12 frames, or 0.2 seconds.
        EXPECT_NEAR(UntilFree(), 12, 1);
        EXPECT_FLOAT_EQ(PanelY(*panel), kHideY);
    }
}

TEST_F(ConversationTest, TheLineOnScreenIsNotShownTwiceButReturnsIfAskedWhileLeaving) {
    banner->OnDisplay("CC100", 1.0f, false);
    ASSERT_EQ(UntilShown("CC100"), 1);
    banner->OnDisplay("CC100", false);
    ASSERT_GT(UntilFree(), 0);
    // A free banner takes a waiting line on the next frame, so 30 frames would show the repeat if
    // it had been kept.
    Step(30);
    EXPECT_FALSE(banner->isDisplay) << "the repeat was dropped";
    EXPECT_EQ(banner->key, "");

    banner->OnDisplay("CC100", 1.0f, false);
    // Waits for the key to empty while the panel is still moving: from then on the same line
    // counts as a new request.
    ASSERT_GT(UntilLeaving(), 0);
    banner->OnDisplay("CC100", false);
    // About 12 frames of slide out, plus the one in which the free banner takes the line.
    EXPECT_NEAR(UntilShown("CC100"), 13, 1) << "shown again once the slide out ends";
}

TEST_F(ConversationTest, LinesAskedTogetherQueueAndAWaitingLineTakesTheLatestStay) {
    banner->OnDisplay("CC100", 2.0f, false);
    ASSERT_EQ(UntilShown("CC100"), 1);
    banner->OnDisplay("CC101", 5.0f, false);
    // The stay is one value on the banner, not one per line: this 1 second replaces the 5 given
    // with CC101, which then stays 60 frames and not 300.
    banner->OnDisplay("CC102", 1.0f, false);

    EXPECT_NEAR(UntilLeaving(), 120, 1) << "the first line keeps the stay it read when it started";
    EXPECT_EQ(TextOf(*panel), "Where am I?") << "the text stays while it slides out";
    EXPECT_NEAR(UntilShown("CC101"), 13, 1);
    EXPECT_EQ(TextOf(*panel), "A door.");
    EXPECT_NEAR(UntilLeaving(), 60, 1) << "the waiting line stays for the last time given to the banner";
    EXPECT_NEAR(UntilShown("CC102"), 13, 1);
    EXPECT_EQ(TextOf(*panel), "Hm.");
}

// A stay of 0.25 seconds is 15 frames, which ends before the slide in does.
TEST_F(ConversationTest, AStayShorterThanTheSlideInCutsItShort) {
    banner->OnDisplay("CC100", 0.25f, false);
    float lowest = kHideY;
    // isDisplay is still false before the first step, so frame 0 is let through; after that the
    // loop ends when the banner is free, or at 120 frames.
    for (int frame = 0; frame < 120 && (frame == 0 || banner->isDisplay); ++frame) {
        Step();
        lowest = std::min(lowest, PanelY(*panel));
    }
    // The margin of 10 keeps a panel that almost arrived from passing as one that was cut short.
    EXPECT_GT(lowest, kShowY + 10) << "the panel never reached its shown position";
    EXPECT_LT(lowest, kHideY);
    EXPECT_FLOAT_EQ(PanelY(*panel), kHideY);
}

// Hiding the banner's object used to stop its routines with the banner still marked busy, so
// every later line waited for ever.
TEST_F(ConversationTest, HidingTheBannerMidLineDropsThatLineAndFreesTheBanner) {
    banner->OnDisplay("CC100", 3.0f, false);
    ASSERT_EQ(UntilShown("CC100"), 1);
    banner->OnDisplay("CC101", 1.0f, false);
    Step(30);
    // About 31 frames into a stay of 180, with CC101 still waiting.
    panel->SetActive(false);
    Step(10);
    panel->SetActive(true);
    // Checked before another step, so the banner must already be reset once its object is active
    // again.
    EXPECT_FALSE(banner->isDisplay);
    EXPECT_EQ(banner->key, "");
    EXPECT_FLOAT_EQ(PanelY(*panel), kHideY);

    // Asks for the line that was cut off: it is taken at once only if the banner no longer counts
    // it as on screen.
    banner->OnDisplay("CC100", 1.0f, false);
    EXPECT_EQ(UntilShown("CC100"), 1);
    EXPECT_GT(UntilFree(), 0);
    Step(30);
    EXPECT_FALSE(banner->isDisplay) << "the line that was waiting when the banner hid is gone";
}

}  // namespace
}  // namespace ui_banner_test
