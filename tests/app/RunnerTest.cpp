/*
 * Runs the whole game through app::Run on real content and checks the result it returns, the text
 * it writes to the given stream, and the files it leaves on disk. Tests start from Demo(), or from
 * bare options in the boot failure cases, and change only the fields they are about. Runs that
 * need a data folder of their own get one from a TempDir, which must stay in scope until app::Run
 * has returned.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/Runner.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// Sets neither limits nor a data folder, so a plain Demo() run ends when the game itself quits.
app::RunOptions Demo() {
    app::RunOptions o;
    o.content = GAME_TEST_DATA "/demo";
    o.scene = "Demo";
    return o;
}

TEST(RunnerTest, TheDemoShowsRoutinesDelayedCallsAnEventAndASceneChangeThenQuits) {
    std::ostringstream out;
    app::RunResult r = app::Run(Demo(), out);
    const std::string log = out.str();
    EXPECT_EQ(r.exitCode, 0) << log;
    EXPECT_EQ(r.stopReason, "the game quit");
    const char* expected[] = {"scene: Demo loaded",   "demo: announce (a delayed call by name)", "demo: tick 3",
                              "demo: shown \"The clock has finished\"", "scene: DemoEnd loaded", "demo: finished, quitting"};
    // Each search starts where the previous match began, so a line that was logged only before its
    // predecessor is not found and the order is checked along with the presence.
    size_t at = 0;
    for (const char* line : expected) {
        size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        at = found;
    }
    EXPECT_FALSE(std::filesystem::exists(r.dataDir)) << "the demo's own data folder is removed";
}

TEST(RunnerTest, LimitsStopTheRun) {
    struct Case {
        std::optional<uint64_t> frames;
        std::optional<double> seconds;
        uint64_t framesRun;
        const char* reason;
    };
    // An empty optional leaves that limit unset, so each case tests one limit alone. Half a second
    // must stop after 30 frames, which fixes the step at 0.5 / 30, or 1/60 s a frame.
    const Case cases[] = {{30, {}, 30, "frame limit"}, {{}, 0.5, 30, "time limit"}};
    for (const Case& c : cases) {
        app::RunOptions o = Demo();
        o.frames = c.frames;
        o.seconds = c.seconds;
        std::ostringstream out;
        app::RunResult r = app::Run(o, out);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.frames, c.framesRun);
        EXPECT_EQ(r.stopReason, c.reason);
    }
}

TEST(RunnerTest, SameSeedAndContentGiveTheSameLog) {
    auto runOnce = [] {
        std::ostringstream out;
        app::RunOptions o = Demo();
        // Made inside the lambda so that each run has its own folder; with a shared one the second
        // run could read preferences the first had saved.
        TempDir dir;
        o.dataDir = dir.Path();
        app::Run(o, out);
        std::string log = out.str();
        return log.substr(log.find('\n'));  // the first line names the data folder
    };
    EXPECT_EQ(runOnce(), runOnce());
}

TEST(RunnerTest, BootFailuresGiveAClearMessageAndACode) {
    TempDir dir;
    struct Case {
        std::string content;
        std::string scene;
        int code;
        const char* message;
    };
    // Settings that are there but cannot be read are not "not found".
    TempDir folderSettings;
    // Makes a folder with the name of the settings file: the path exists, but it cannot be read as
    // a file.
    std::filesystem::create_directories(folderSettings.Path() / "settings" / "project.json");
    TempDir lockedSettings;
    std::filesystem::create_directories(lockedSettings.Path() / "settings");
    const auto locked = lockedSettings.Path() / "settings" / "project.json";
    // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
    // the next line takes the permissions away.
    std::ofstream(locked) << R"({"scenes": ["S"]})";
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const Case cases[] = {
        {dir.Path().string(), "", 2, "cannot read the content folder"},
        {GAME_CONTENT_DIR, "Nope", 1, "has not been added to the build settings"},
        {folderSettings.Path().string(), "", 2, "settings/project.json: cannot be read in "},
        {lockedSettings.Path().string(), "", 2, "settings/project.json: cannot be read in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        if (c.content == lockedSettings.Path().string() && geteuid() == 0) continue;  // root reads it all the same
        app::RunOptions o;
        o.content = c.content;
        o.scene = c.scene;
        std::ostringstream out;
        EXPECT_EQ(app::Run(o, out).exitCode, c.code);
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    }
}

// Preferences that cannot be kept must stop the run at its start, not leave a logged error and
// a run that reports success.
TEST(RunnerTest, ADataFolderThatCannotHoldPreferencesStopsTheRun) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "a file";
    std::ofstream(file) << "x";
    const std::filesystem::path readOnly = dir.Path() / "read-only";
    std::filesystem::create_directories(readOnly);
    // Without owner_write the folder can still be listed and entered, but nothing can be created
    // in it.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        std::filesystem::path dataDir;
        const char* problem;
        bool rootCanWrite;  // permissions do not stop root
    };
    // Covers the folder itself and a path below it, first where a regular file is in the way, then
    // where permissions are.
    const Case cases[] = {
        {file, "is not a folder", false},
        {file / "below", "cannot be made: ", false},
        {readOnly, "cannot be written to: Permission denied", true},
        {readOnly / "below", "cannot be made: Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataDir.string());
        if (c.rootCanWrite && geteuid() == 0) continue;
        app::RunOptions o = Demo();
        o.dataDir = c.dataDir;
        // Bounds the run if it starts after all, so that a regression shows up as a wrong exit
        // code after five frames.
        o.frames = 5;
        std::ostringstream out;
        EXPECT_EQ(app::Run(o, out).exitCode, 2);
        EXPECT_NE(out.str().find("game: the data folder " + c.dataDir.string() + " " + c.problem), std::string::npos)
            << out.str();
    }
    // The loop uses only EXPECT checks, so this line is reached after a failed case too, before
    // dir goes out of scope.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

TEST(RunnerTest, AGivenDataFolderKeepsItsPreferences) {
    TempDir dir;
    {
        // Written before the run, so the game starts on a folder that already holds preferences.
        std::ofstream(dir.Path() / "prefs.json") << R"({"format":1,"values":{"isSound":{"type":"int","value":0}}})";
    }
    app::RunOptions o = Demo();
    o.dataDir = dir.Path();
    o.frames = 5;
    std::ostringstream out;
    EXPECT_EQ(app::Run(o, out).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.json"));
}

}  // namespace
