/*
 * Drives the bundled menu scene by object path and checks what its controls leave behind in the
 * prefs, the audio volumes, the log and the application. A test seeds its inputs first, then opens
 * the menu, then raises clicks or sets values and reads the results. The prefs are the state that
 * links one start to the next: the menu reads them as it opens and writes them back, so they have
 * to be seeded before that.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "shell/MainSceneManager.h"
#include "shell/Setting.h"
#include "tests/shell/ShellFixture.h"

using namespace engine;
using shell_test::ShellFixture;

namespace {

class MenuTest : public ShellFixture {
protected:
    // A failed assertion here leaves only this helper; the calling test carries on with its next
    // line.
    void OpenMenu() {
        ASSERT_TRUE(Load("MainScene"));
        Step();
    }
    // Ticks sit in the settings panel, hidden until it opens: their own switch is what counts.
    bool Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
    // The path must name an existing object with that component, since the lookup's result is used
    // unchecked.
    float Volume(const std::string& path) { return FindComponent<AudioSource>(path)->volume; }
    // Raises the button's event directly, with no pointer input, so a button in a panel that was
    // never opened can be pressed too, as the store test does with Rate.
    void Click(const std::string& path) { FindComponent<Button>(path)->onClick.Raise(); }
};

// What the menu's start makes of the stored switches: the ticks, the sources and the prefs.
TEST_F(MenuTest, TheStoredSwitchesAreAppliedAndWrittenAtEveryStart) {
    struct Case {
        const char* name;
        // Empty means the key is absent, which is a different input from a stored 0.
        std::optional<int> sound, music;  // stored before the menu starts
        bool soundOn, musicOn;
    };
    const Case cases[] = {
        {"first start", {}, {}, true, true},
        {"music stored off", 1, 0, true, false},
        {"sound stored off", 0, 1, false, true},
        {"any value above 0 is on", 7, -2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prefs survive a new start, so what the previous case stored has to go first.
        Prefs::DeleteAll();
        if (c.sound) Prefs::SetInt("isSound", *c.sound);
        if (c.music) Prefs::SetInt("isMusic", *c.music);
        Start();
        OpenMenu();
        EXPECT_EQ(Shown("Canvas/Setting/Sound/Tick"), c.soundOn);
        EXPECT_EQ(Shown("Canvas/Setting/Music/Tick"), c.musicOn);
        EXPECT_EQ(Volume("Audio/Sound"), c.soundOn ? 1.0f : 0.0f);
        EXPECT_EQ(Volume("Audio/Music"), c.musicOn ? 1.0f : 0.0f);
        // The fallback of -1 matches neither 1 nor 0, so a key that was never written fails. In
        // the last case a stored 7 comes back as 1, and the music's -2 as 0.
        EXPECT_EQ(Prefs::GetInt("isSound", -1), c.soundOn ? 1 : 0);
        EXPECT_EQ(Prefs::GetInt("isMusic", -1), c.musicOn ? 1 : 0);
        EXPECT_FLOAT_EQ(Prefs::GetFloat("sensitivity", -1), 0.5f) << "the slider's scene value";
        EXPECT_EQ(Application::TargetFrameRate(), 60);
    }
}

TEST_F(MenuTest, SettingsChangedInTheMenuAreThereAtTheNextStart) {
    OpenMenu();
    Click("Canvas/Menu/Settings");
    ASSERT_TRUE(Shown("Canvas/Setting"));
    auto* sound = FindComponent<Toggle>("Canvas/Setting/Sound");
    sound->SetIsOn(!sound->IsOn());  // what a tap on the toggle does
    // 1.25 differs from the scene's 0.5, so after the second start a restored value can be told
    // from the default.
    FindComponent<Slider>("Canvas/Setting/Sensitivity")->SetValue(1.25f);
    EXPECT_FALSE(Shown("Canvas/Setting/Sound/Tick"));
    EXPECT_EQ(Prefs::GetInt("isSound", -1), 0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sensitivity"), 1.25f);
    Step();  // the frame's end saves the prefs

    SecondStart();
    OpenMenu();
    EXPECT_FALSE(Shown("Canvas/Setting/Sound/Tick"));
    EXPECT_TRUE(Shown("Canvas/Setting/Music/Tick"));
    EXPECT_EQ(Volume("Audio/Sound"), 0.0f);
    EXPECT_FLOAT_EQ(FindComponent<Slider>("Canvas/Setting/Sensitivity")->Value(), 1.25f);
    // Opening the menu also writes this pref; the slider must take the stored value before that,
    // or 0.5 would land here.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sensitivity"), 1.25f);
    // Flipping back on works from the stored state, not the scene's.
    sound = FindComponent<Toggle>("Canvas/Setting/Sound");
    // The toggle is looked up again because the earlier pointer belongs to the scene of the first
    // start. It is off now, so the negation turns it on.
    sound->SetIsOn(!sound->IsOn());
    EXPECT_TRUE(Shown("Canvas/Setting/Sound/Tick"));
    EXPECT_EQ(Prefs::GetInt("isSound", -1), 1);
}

// The store link: the market link first; when no application takes it, the store's web page.
TEST_F(MenuTest, TheStoreLinkFallsBackToTheWebPage) {
    ExpectFailure("no application can open the URL https://store.example/details?id=com.quorvale.adventure [in Canvas/Setting#Setting OpenStore]");
    // The links as the bundled services settings give them, with the package name.
    const std::string market = "store://details?id=com.quorvale.adventure";
    const std::string web = "https://store.example/details?id=com.quorvale.adventure";
    struct Case {
        const char* name;
        // The web answer counts only when the market link is refused; in the first case it is
        // never asked for.
        bool marketTaken, webTaken;
        std::vector<std::string> asked;
        bool errorLogged;
    };
    const Case cases[] = {
        {"the store application opens", true, true, {market}, false},
        {"no store application", false, true, {market, web}, false},
        {"nothing opens either", false, false, {market, web}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Application::Reset();
        OpenMenu();
        std::vector<std::string> asked;
        // Each link is recorded before it is answered, so refused ones are listed too: with no
        // store application the list is market, then web. The handler refers to this pass's locals
        // and must not be called after the pass ends.
        Application::AddUrlHandler([&](std::string_view url) {
            asked.emplace_back(url);
            return url == market ? c.marketTaken : c.webTaken;
        });
        // Drops what opening the menu logged, so the error looked for below can only come from the
        // click.
        log.Clear();
        Click("Canvas/Setting/Rate");
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(log.Contains("no application can open the URL " + web, LogLevel::Error), c.errorLogged)
            << log.Dump();
    }
}

TEST_F(MenuTest, QuitAsksTheApplicationToQuit) {
    OpenMenu();
    Click("Canvas/Menu/Quit");
    EXPECT_TRUE(Engine().QuitRequested());
    EXPECT_TRUE(log.Contains("quit", LogLevel::Debug));
}

}  // namespace
