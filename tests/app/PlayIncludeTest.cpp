// Plays that include plays: the actions spliced in place, and the slips named by file and action.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/Play.h"
#include "app/Runner.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// Writes each file of `files` (paths relative to the folder) and returns the folder's path.
void Write(const TempDir& dir, const std::map<std::string, std::string>& files) {
    // Keys are paths relative to the temporary folder. The map writes them in sorted order, which
    // is harmless because nothing is loaded until Write returns.
    for (const auto& [path, text] : files) {
        // A stream does not create folders, so "parts/one.json" needs "parts" made first;
        // otherwise the open fails silently and the test later sees an unreadable include. For a
        // plain name the parent is the temporary folder itself and nothing is created.
        std::filesystem::create_directories((dir.Path() / path).parent_path());
        // The stream is a temporary, closed and flushed at the end of this statement, so the text
        // is on disk before a play is loaded.
        std::ofstream(dir.Path() / path) << text;
    }
}

// Turns both outcomes of a load into a string, so a table can hold expected faults and the
// expected success side by side. Only PlayError is caught; another exception escapes and fails the
// test.
std::string Error(const std::filesystem::path& file) {
    try {
        app::Play::Load(file);
    } catch (const app::PlayError& e) {
        return e.what();
    }
    return "accepted";
}

// The part is included twice on purpose: its actions must appear at both places, while its
// expected failures must not be doubled.
TEST(PlayIncludeTest, IncludedActionsAreSplicedInPlaceWithTheirOwnFileAndNumber) {
    TempDir dir;
    // A part in a folder of its own includes its neighbour by a path relative to itself.
    Write(dir, {{"top.json", R"([{"services": "s.json"}, {"expectFailure": "boom"}, {"tap": "A"},
                                  {"include": "parts/one.json"}, {"tap": "D"}, {"include": "parts/one.json"}])"},
                {"parts/one.json", R"(// a comment, as in every content file
                                      [{"expectFailure": "boom"}, {"expectFailure": "bang"}, {"tap": "B"},
                                       {"include": "two.json"}])"},
                {"parts/two.json", R"([{"waitScene": "C"}])"}});
    const app::Play p = app::Play::Load(dir.Path() / "top.json");
    std::vector<std::string> got;
    // An action written in the top play has an empty source, so its line ends right after the bar.
    for (const app::PlayAction& a : p.actions) got.push_back(a.Describe() + " | " + a.source);
    const std::string parts = (dir.Path() / "parts").string();
    // The number is the entry's place in its own file, counting entries that are not actions: in
    // one.json two expectFailure entries come first, so tap B is action 3. The nested waitScene is
    // the first entry of two.json and so action 1.
    const std::vector<std::string> want = {
        "tap A | ",
        "tap B | " + parts + "/one.json: action 3",
        "waitScene C | " + parts + "/two.json: action 1",
        "tap D | ",
        "tap B | " + parts + "/one.json: action 3",
        "waitScene C | " + parts + "/two.json: action 1",
    };
    EXPECT_EQ(got, want);
    // "boom" stands in top.json and in one.json, and one.json is read twice, yet it is kept once,
    // at its first appearance.
    EXPECT_EQ(p.expectedFailures, (std::vector<std::string>{"boom", "bang"})) << "the parts' expectations join, once each";
    // The script's name is resolved against the folder of the play that names it.
    EXPECT_EQ(p.services, dir.Path() / "s.json");
}

TEST(PlayIncludeTest, CyclesDepthAndSlipsInsideAnIncludedPlayAreNamed) {
    TempDir dir;
    // Some of these files, such as b.json and bad.json, are reached only through another play's
    // include and have no row of their own below.
    std::map<std::string, std::string> files = {
        {"self.json", R"([{"include": "self.json"}])"},
        {"a.json", R"([{"tap": "A"}, {"include": "b.json"}])"},
        {"b.json", R"([{"include": "./a.json"}])"},
        {"missing.json", R"([{"include": "nowhere.json"}])"},
        {"folder.json", R"([{"include": "sub"}])"},
        {"sub/x.json", "[]"},
        {"extra.json", R"([{"include": "ok.json", "tap": "A"}])"},
        {"number.json", R"([{"include": 3}])"},
        {"ok.json", R"([{"tap": "A"}])"},
        {"slip.json", R"([{"wait": 1}, {"include": "bad.json"}])"},
        {"bad.json", R"([{"tap": "A"}, {"tap": "B", "seconds": 1}])"},
        {"badjson.json", R"([{"include": "broken.json"}])"},
        {"broken.json", R"([{"tap": "A"},)"},
        {"services.json", R"([{"include": "withservices.json"}])"},
        {"withservices.json", R"([{"services": "s.json"}, {"tap": "A"}])"},
        {"late.json", R"([{"include": "lateexpect.json"}])"},
        {"lateexpect.json", R"([{"tap": "A"}, {"expectFailure": "x"}])"},
    };
    // d0 includes d1 ... d9: nine deep, one past the limit.
    for (int i = 0; i < 10; ++i)
        files["d" + std::to_string(i) + ".json"] = i < 9 ? R"([{"include": "d)" + std::to_string(i + 1) + R"(.json"}])" : "[]";
    // The chain d2 to d9 is eight files below d-ok.json, one fewer than the nine below d0.json.
    files["d-ok.json"] = R"([{"include": "d2.json"}])";  // eight deep: within it
    Write(dir, files);
    const std::string d = dir.Path().string() + "/";
    struct Case {
        const char* play;
        std::string message;  // a fragment of it; "accepted" for a play read well
    };
    // A fault is named at the entry that causes it: the cycle of a.json and b.json is reported at
    // b.json, action 1, which closes it. The "./a.json" written there is expected as plain
    // "a.json", so paths are compared in normal form. In the deep chain d8.json is the eighth
    // level, and its include of d9.json is the one refused.
    const Case cases[] = {
        {"self.json", d + "self.json: action 1: including " + d + "self.json makes a cycle: " + d + "self.json -> " + d +
                          "self.json"},
        {"a.json", "b.json: action 1: including " + d + "a.json makes a cycle: " + d + "a.json -> " + d + "b.json -> " +
                       d + "a.json"},
        {"missing.json", "missing.json: action 1: the included play " + d + "nowhere.json cannot be read"},
        {"folder.json", "folder.json: action 1: the included play " + d + "sub is not a file"},
        {"extra.json", "extra.json: action 1: {\"include\": \"file\"} names a play and nothing else"},
        {"number.json", "number.json: action 1: {\"include\": \"file\"} names a play and nothing else"},
        {"slip.json", d + "bad.json: action 2 (included from " + d + "slip.json: action 2): unknown key \"seconds\""},
        {"badjson.json", d + "broken.json: not valid JSON"},
        {"services.json", "withservices.json: action 1: an included play names no services script, the play that "
                          "includes it does (included from " + d + "services.json: action 1)"},
        {"late.json", "lateexpect.json: action 2: \"expectFailure\" entries come before the first action (included from"},
        {"d0.json", "d8.json: action 1: plays include plays more than 8 deep: " + d + "d0.json -> "},
        {"d-ok.json", "accepted"},
    };
    // Only a fragment has to match, so a row can leave out the long tail of a message, such as the
    // rest of the d0.json chain.
    for (const Case& c : cases) {
        const std::string error = Error(dir.Path() / c.play);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.play << "\n -> " << error;
    }
}

// A failure at run time names the action's place in the run and in the file that holds it.
TEST(PlayIncludeTest, AFailedActionFromAnIncludedPlayNamesItsFile) {
    TempDir dir;
    // Spliced together, the run is wait, checkpoint, waitScene: the failing action is 3 in the run
    // but 2 in part.json, and the message must give both numbers. The checkpoint passed before it
    // is named too.
    Write(dir, {{"play.json", R"([{"wait": 0.1}, {"include": "part.json"}])"},
                {"part.json", R"([{"checkpoint": "in the part"}, {"waitScene": "Nope", "timeout": 0.2}])"}});
    app::RunOptions o;
    o.content = GAME_CONTENT_DIR;
    // The saved data goes under the temporary folder, so the run neither reads nor leaves state
    // elsewhere.
    o.dataDir = dir.Path() / "data";
    o.play = dir.Path() / "play.json";
    o.seconds = 30;
    std::ostringstream out;
    EXPECT_EQ(app::Run(o, out).exitCode, 1);
    EXPECT_NE(out.str().find("game: play failed at action 3 (waitScene Nope, " + (dir.Path() / "part.json").string() +
                             ": action 2): timed out after 0.2 s (after checkpoint in the part)"),
              std::string::npos)
        << out.str();
}

}  // namespace
