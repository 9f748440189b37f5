// The bundled game from boot to the menu, driven by plays the way the `game` runner drives it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// Pairs the runner's result with everything it printed, since some checks need the exit code and
// others the order of log lines.
struct BootRun {
    app::RunResult result;
    std::string log;
};

// The play file lives in a folder of its own that goes away on return, while the data folder
// belongs to the caller. Passing the same data folder again therefore starts a new run on the kept
// settings.
BootRun RunBundled(const std::filesystem::path& dataDir, const std::string& playJson) {
    TempDir playDir;
    const auto file = playDir.Path() / "play.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the runner opens it.
    std::ofstream(file) << playJson;
    app::RunOptions o;
    o.content = GAME_CONTENT_DIR;
    o.dataDir = dataDir;
    o.play = file;
    o.seconds = 120;  // a play that hangs cannot hang the test
    std::ostringstream out;
    BootRun r{app::Run(o, out), ""};
    r.log = out.str();
    return r;
}

// Each search begins after the previous match, so a line listed twice must occur twice. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        at = found + line.size();
    }
}

// A missing key makes at() throw, so a setting that was never stored fails the test instead of
// reading as 0.
int StoredInt(const std::filesystem::path& dataDir, const std::string& key) {
    std::ifstream in(dataDir / "prefs.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    return doc.at("values").at(key).at("value").get<int>();
}

// A fragment of five actions without brackets or a trailing comma, which callers supply. The
// runner counts from 1, so the settings tap is action 4 and a caller's first own action is 6.
constexpr const char* kToMenuAndSettings = R"(
  { "waitScene": "MainScene", "timeout": 30 },
  { "expectText": "Continue", "timeout": 5 },
  { "wait": 1 },
  { "tap": "Canvas/Menu/Settings" },
  { "expectText": "Sound", "timeout": 5 })";

TEST(BootMenuTest, ASettingChangedInTheMenuIsKeptAfterARestart) {
    TempDir data;
    // The P delimiter is needed because the text contains (kept)" and its )" would end a plain raw
    // string early.
    const std::string play = std::string("[") + kToMenuAndSettings + R"P(,
  { "tap": "Canvas/Setting/Sound" },
  { "waitLog": "prefs: isSound = 0", "timeout": 5 },
  { "restart": true },
  { "waitLog": "prefs: isSound = 0 (kept)", "timeout": 0 },)P" + kToMenuAndSettings + R"(,
  { "wait": 0.5 }
])";
    const BootRun r = RunBundled(data.Path(), play);
    ASSERT_EQ(r.result.exitCode, 0) << r.log;
    // The restart happens inside a single run, so one result counts both boots.
    EXPECT_EQ(r.result.boots, 2);
    ExpectInOrder(r.log, {"scene: LoadingScene loaded", "scene: MainScene loaded", "screen: \"Continue\"",
                          "play: action 4: tap Canvas/Menu/Settings", "screen: \"Sound\"", "prefs: isSound = 0",
                          "game: restart 1 with the same data folder", "prefs: isSound = 0 (kept)",
                          "scene: LoadingScene loaded", "scene: MainScene loaded", "screen: \"Sound\"",
                          "play: finished"});
    EXPECT_EQ(StoredInt(data.Path(), "isSound"), 0);

    // The switch shows the kept setting: its tick is hidden, so a finger cannot land on it.
    const BootRun again = RunBundled(data.Path(), std::string("[") + kToMenuAndSettings + R"(,
  { "tap": "Canvas/Setting/Sound/Tick" }
])");
    // Failure is the expected outcome here: the tap on the hidden tick is action 6, right after
    // the shared five.
    EXPECT_EQ(again.result.exitCode, 1) << again.log;
    EXPECT_NE(again.log.find("play failed at action 6 (tap Canvas/Setting/Sound/Tick): the widget is not active"),
              std::string::npos)
        << again.log;
}

TEST(BootMenuTest, APlayThatQuitsTheGameOnItsLastActionEndsWell) {
    TempDir data;
    // Close, the text check and the quit tap are actions 6, 7 and 8, so the quit comes on the last
    // one.
    const BootRun quit = RunBundled(data.Path(), std::string("[") + kToMenuAndSettings + R"(,
  { "tap": "Canvas/Setting/Close" },
  { "expectText": "Quit", "timeout": 5 },
  { "tap": "Canvas/Menu/Quit" }
])");
    EXPECT_EQ(quit.result.exitCode, 0) << quit.log;
    EXPECT_EQ(quit.result.stopReason, "the game quit") << quit.log;
    ExpectInOrder(quit.log, {"play: action 8: tap Canvas/Menu/Quit", "quit", "play: finished"});

    // With an action still to come, the quit cuts the play short.
    const BootRun early = RunBundled(data.Path(), std::string("[") + kToMenuAndSettings + R"(,
  { "tap": "Canvas/Setting/Close" },
  { "expectText": "Quit", "timeout": 5 },
  { "tap": "Canvas/Menu/Quit" },
  { "wait": 1 }
])");
    // The same tap now has a ninth action behind it, and the failure is reported at the tap, not
    // at the wait that never ran.
    EXPECT_EQ(early.result.exitCode, 1) << early.log;
    EXPECT_NE(early.log.find("play failed at action 8 (tap Canvas/Menu/Quit): the game quit"), std::string::npos) << early.log;
}

// With no play named the runner plays the whole game; the menu demo is a play of its own.
TEST(BootMenuTest, TheDefaultPlayAndTheMenuDemoRunToTheirEnd) {
    struct Case {
        const char* play;  // empty: the default
        const char* last;  // a line near the end of the log
    };
    const Case cases[] = {{"", "play: finished"}, {"menu-demo.json", "prefs: isSound = 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.play ? c.play : "the default");
        app::RunOptions o;
        o.content = GAME_CONTENT_DIR;
        if (*c.play) o.play = std::string(GAME_CONTENT_DIR) + "/plays/" + c.play;
        o.seconds = 1200;  // a play that hangs cannot hang the test
        std::ostringstream out;
        const app::RunResult r = app::Run(o, out);
        EXPECT_EQ(r.exitCode, 0) << out.str();
        EXPECT_EQ(r.stopReason, "the play ended") << out.str();
        EXPECT_NE(out.str().find(c.last), std::string::npos) << out.str();
        if (!*c.play) {
            EXPECT_NE(out.str().find("scene: Chapter4 loaded"), std::string::npos) << "the whole game, to chapter 4";
        }
    }
}

}  // namespace
