/*
 * Checks how the controller turns names, a category and a tag into a list of items, and what comes
 * back when there is something, or nothing, to play. Resolve() is tested by itself with a table;
 * the other tests go through Play() and look at the handle, the cue list and the object that holds
 * the pool. Load() has to come first, since it sets up the controller and its categories. The last
 * test follows one handle across two cues.
 */
#include <gtest/gtest.h>

#include "audio/sonexa/SonexaFixture.h"

using namespace sonexa_test;
using Sonexa::PlaySoundSettings;

namespace {

class SonexaController : public SonexaFixture {};

TEST_F(SonexaController, ResolvesNamesToItemsAndCategories) {
    Load();
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::string category;
        std::string tag;
        std::vector<std::string> expected;  // "category/item" per resolved item
    };
    // With no category given, the search takes the first unmuted category that has a usable item:
    // "silent" has no clips in first, so it is found in second. Naming a category ends that
    // fallback, so "silent" in first gives nothing. A name that resolves to nothing is dropped and
    // the rest keep their order, as with {"A", "b"}, which leaves only b.
    const std::vector<Case> cases = {
        {"a muted category is passed over", {"a"}, "", "", {"first/a"}},
        {"the first unmuted category wins", {"c"}, "", "", {"second/c"}},
        {"repeats reuse the first occurrence", {"a", "b", "a"}, "", "", {"first/a", "first/b", "first/a"}},
        {"a category is searched alone", {"a", "c", "a"}, "second", "", {"second/a", "second/c", "second/a"}},
        {"a muted category gives nothing", {"a"}, "muted", "", {}},
        {"an unknown category gives nothing", {"a"}, "third", "", {}},
        {"case matters in names", {"A", "b"}, "", "", {"first/b"}},
        {"unknown names add nothing", {"zzz"}, "", "", {}},
        {"an item without clips is passed over", {"silent"}, "", "", {"second/silent"}},
        {"in a category too", {"silent"}, "first", "", {}},
        {"an unknown tag switches the test off", {"step"}, "", "nope", {"first/step"}},
        {"a tag keeps its items only", {"step", "a"}, "", "Steps", {"first/step"}},
    };
    for (const Case& c : cases) {
        PlaySoundSettings s;
        s.Init();
        s.names = c.names;
        s.categoryName = c.category;
        s.tagName = c.tag;
        // The result holds parallel lists: entry i of the sounds, the categories and the category
        // volumes all describe the same item.
        Sonexa::SoundCueData data = Controller().Resolve(s);
        std::vector<std::string> got;
        for (size_t i = 0; i < data.sounds.size(); ++i)
            got.push_back(data.categoriesForSounds[i]->name + "/" + data.sounds[i]->name);
        EXPECT_EQ(got, c.expected) << c.what;
        for (size_t i = 0; i < data.sounds.size(); ++i)
            EXPECT_EQ(data.categoryVolumes[i], data.categoriesForSounds[i]->categoryVolume) << c.what;
    }
}

TEST_F(SonexaController, ASingleNameAndFadeFlags) {
    Load();
    struct Case {
        float fadeIn, fadeOut;
        bool isFadeIn, isFadeOut;
    };
    // A fade counts from 0.1 s upwards: 0.1 sets the flag, while 0.09 and 0.0999 leave it off.
    const Case cases[] = {{0, 0, false, false}, {0.09f, 0.1f, false, true}, {0.5f, 0.0999f, true, false}};
    for (const Case& c : cases) {
        PlaySoundSettings s;
        s.Init();
        s.name = "b";
        s.fadeInTime = c.fadeIn;
        s.fadeOutTime = c.fadeOut;
        auto handle = Controller().Play(s);
        ASSERT_TRUE(handle);
        EXPECT_EQ(handle->Data().isFadeIn, c.isFadeIn) << c.fadeIn;
        EXPECT_EQ(handle->Data().isFadeOut, c.isFadeOut) << c.fadeOut;
        EXPECT_EQ(handle->Data().sounds.at(0)->name, "b");
        // Ends the cue without its end callback, so the rows do not pile up playing cues.
        handle->Stop(false);
    }
}

TEST_F(SonexaController, NothingToPlayTakesNoCueAndNoObject) {
    Load();
    // Three roads to an empty list: no names, an unknown name, and a category that is muted.
    EXPECT_FALSE(Play({}));
    EXPECT_FALSE(Play({"zzz"}));
    EXPECT_FALSE(Play({"a"}, false, 0, 0, "muted"));
    EXPECT_TRUE(Controller().cueManager().Cues().empty());
    // The holder does not exist until something really plays.
    EXPECT_EQ(Holder(), nullptr);
}

TEST_F(SonexaController, AMissingTemplateReturnsNoneBeforeACueIsTaken) {
    Load();
    // The name resolves, so only the template stands in the way. It has to be checked before a cue
    // is taken, or the refused call would leave a cue behind.
    Controller().defaultTemplate(nullptr);
    EXPECT_FALSE(Play({"a"}));
    EXPECT_TRUE(Controller().cueManager().Cues().empty());
    EXPECT_EQ(Holder(), nullptr);
}

TEST_F(SonexaController, MuteByCategoryName) {
    Load();
    Controller().SetMute("first", true);
    auto handle = Play({"a"});
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->Data().categoriesForSounds.at(0)->name, "second");
    // "first" is still muted here. The unmuted category comes ahead of "second" in the search, so
    // it now supplies the item.
    Controller().SetMute("muted", false);
    EXPECT_EQ(Play({"a"})->Data().categoriesForSounds.at(0)->name, "muted");
}

TEST_F(SonexaController, ReplayingAPlayingHandleLeavesTheOldCueToDetachItLater) {
    Load();
    auto handle = Play({"a"});
    const int first = handle->ID();
    // Nine steps are 0.15 s, so the first 0.3 s item is half played when the replay starts.
    Step(9);
    EXPECT_EQ(Replay(handle), handle) << "the same handle comes back";
    const int second = handle->ID();
    EXPECT_NE(first, second);
    Step(12);  // the first 0.3 s item has ended, the second has not
    // After 21 steps, or 0.35 s, the first cue has ended and detached the handle it still held,
    // although that handle had moved on to the second cue. The second item runs until 0.45 s and
    // is reached here by its number in the cue list, since the handle no longer leads to it.
    EXPECT_EQ(handle->ID(), Sonexa::SoundCueProxy::kDetachedID);
    EXPECT_TRUE(Controller().cueManager().Cues().at(static_cast<size_t>(second))->IsPlaying());
}

}  // namespace
