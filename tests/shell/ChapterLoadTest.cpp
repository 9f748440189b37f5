#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Intro.h"
#include "shell/LoadChapter.h"
#include "shell/MainSceneManager.h"
#include "tests/shell/ShellFixture.h"

using namespace engine;
using game::MainSceneManager;
using shell_test::ShellFixture;

namespace {

std::string NotInBuild(int chapter) {
    return "Scene 'Chapter" + std::to_string(chapter) + "' couldn't be loaded because it has not been added";
}

class ChapterLoadTest : public ShellFixture {
protected:
    void OpenMenu() {
        ASSERT_TRUE(Load("MainScene"));
        Step();
        log.Clear();
    }
    bool Shown(const std::string& path) { return Find(path)->ActiveInHierarchy(); }
    void Click(const std::string& path) { FindComponent<Button>(path)->onClick.Raise(); }
    // The bundled build without its chapter scenes: a request for one leaves the menu as it is.
    void StartWithoutChapters() {
        Start();
        std::erase_if(settings.scenes, [](const std::string& s) { return s.rfind("Chapter", 0) == 0; });
        Restart();
        content = std::make_shared<engine::Content>(GAME_CONTENT_DIR, settings);
        Engine().SetContent(content);
    }
    game::Intro& IntroOf() { return *FindComponent<game::Intro>("Manager"); }
    float HandZ() { return Find("Canvas/Intro/Clock/Hand")->GetTransform().LocalEulerAngles().z; }
};

// Continue opens the stored chapter, or chapter 1 (through the intro) when none, or no chapter's
// number, is stored. The chapter scenes are left out of this build: the scene manager says so and the
// menu stays. The loader stores what it takes; chapter 1 only once the intro has run.
TEST_F(ChapterLoadTest, ContinueOpensTheStoredChapter) {
    struct Case {
        std::optional<int> stored;
        int opened;
    };
    const Case cases[] = {{{}, 1}, {2, 2}, {4, 4}, {0, 1}, {5, 1}, {-2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetInt("currentChapter", *c.stored);
        StartWithoutChapters();
        OpenMenu();
        auto* music = FindComponent<AudioSource>("Audio/Music");
        music->SetClip(std::make_shared<AudioClip>("menu", 60.0f));
        music->Play();
        Click("Canvas/Menu/Continue");
        EXPECT_EQ(Prefs::GetInt("currentChapter"), c.opened == 1 ? c.stored.value_or(0) : c.opened);
        EXPECT_EQ(log.Contains("is not a chapter", LogLevel::Warning), c.stored && c.opened != *c.stored);
        EXPECT_TRUE(Shown("Canvas/Black"));
        EXPECT_EQ(FindComponent<Animator>("Canvas/Black")->CurrentStateName(), "TurnOn");
        Step(90);
        const bool intro = c.opened == 1;
        EXPECT_EQ(Shown("Canvas/Intro"), intro);
        EXPECT_EQ(FindComponent<AudioSource>("Audio/Music")->IsPaused(), intro);
        EXPECT_EQ(log.Contains(NotInBuild(c.opened), LogLevel::Error), !intro) << log.Dump();
        EXPECT_EQ(ActiveScene(), "MainScene");
    }
}

// The loader waits one second of scaled time, then loads; a second request in the same visit
// is dropped and leaves the stored chapter alone.
TEST_F(ChapterLoadTest, AChapterLoadsOneSecondAfterTheRequest) {
    Start({"Chapter2"});
    AddEmptyScene("Chapter2");
    OpenMenu();
    Time::SetTimeScale(0);
    Click("Canvas/Menu/Chapter2");
    Click("Canvas/Menu/Chapter3");
    EXPECT_EQ(Prefs::GetInt("currentChapter"), 2);
    Step(120);
    EXPECT_EQ(ActiveScene(), "MainScene") << "no time passes at a time scale of 0";
    Time::SetTimeScale(1);
    Step(55);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_TRUE(StepUntil([&] { return ActiveScene() == "Chapter2"; }, 0.2f));
    EXPECT_FALSE(log.Contains("Chapter3"));
}

// Stepping through the slides: each change turns the clock hand back 30 degrees after the half
// second fade and shows the slide's page of the story; the press after the last slide asks for
// chapter 1 without turning it.
TEST_F(ChapterLoadTest, TheIntroStepsThroughItsSlidesThenAsksForChapterOne) {
    struct Case {
        const char* name;
        int slides;
        int presses;
        bool quick;  // all presses in one frame, before any change has run
        float handZ;
        const char* shownSlide;
        const char* shownPage;
        bool chapterAsked;
    };
    const Case cases[] = {
        {"one slide", 1, 1, false, 0, "s0", "intro_0", true},
        {"three slides, two changes", 3, 2, false, 300, "s2", "intro_2", false},
        {"three slides, the third press", 3, 3, false, 300, "s2", "intro_2", true},
        {"three quick presses", 3, 3, true, 0, "s0", "intro_0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({"Chapter1"});
        AddEmptyScene("Chapter1");
        OpenMenu();
        game::Intro& intro = IntroOf();
        intro.sprites.clear();
        for (int i = 0; i < c.slides; ++i) intro.sprites.push_back("s" + std::to_string(i));
        Click("Canvas/Menu/Chapter1");
        EXPECT_TRUE(Shown("Canvas/Black"));
        Step(31);
        ASSERT_TRUE(Shown("Canvas/Intro"));
        EXPECT_FALSE(Shown("Canvas/Black"));
        for (int p = 0; p < c.presses; ++p) {
            Click("Canvas/Intro/Next");
            if (!c.quick) Step(31);
        }
        Step(31);
        EXPECT_NEAR(HandZ(), c.handZ, 1e-3f);
        EXPECT_EQ(FindComponent<Image>("Canvas/Intro/Slide")->sprite, c.shownSlide);
        const std::string page = FindComponent<Text>("Canvas/Intro/Text")->text;
        EXPECT_EQ(page, Localization::GetString(TableReference("Menu"), c.shownPage));
        EXPECT_EQ(page.find("No translation"), std::string::npos) << page;
        EXPECT_EQ(FindComponent<game::LoadChapter>("Manager")->isLoadChapter, c.chapterAsked);
        if (c.chapterAsked) {
            EXPECT_TRUE(Shown("Canvas/Black")) << "the fade stays on while the chapter loads";
            EXPECT_TRUE(StepUntil([&] { return ActiveScene() == "Chapter1"; }, 1.5f));
        } else {
            EXPECT_FALSE(Shown("Canvas/Black"));
        }
        EXPECT_FALSE(log.HasErrors()) << log.Dump();
    }
}

TEST_F(ChapterLoadTest, AnIntroWithoutSlidesGoesStraightToChapterOne) {
    Start({"Chapter1"});
    AddEmptyScene("Chapter1");
    OpenMenu();
    IntroOf().sprites.clear();
    Click("Canvas/Menu/Chapter1");
    Step(31);
    EXPECT_FALSE(Shown("Canvas/Intro"));
    EXPECT_EQ(Prefs::GetInt("currentChapter"), 1);
    EXPECT_TRUE(StepUntil([&] { return ActiveScene() == "Chapter1"; }, 1.5f));
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

TEST_F(ChapterLoadTest, ChapterOnePlaysTheIntroEveryTime) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        OpenMenu();
        Click("Canvas/Menu/Chapter1");
        Step(31);
        EXPECT_TRUE(Shown("Canvas/Intro"));
        EXPECT_EQ(FindComponent<Image>("Canvas/Intro/Slide")->sprite, "intro_0");
        // Back to the menu, as the in-game menu button does.
        MainSceneManager::ins->LoadMainScene();
        Step();
        EXPECT_EQ(ActiveScene(), "MainScene");
    }
}

}  // namespace
