// A play's services script: named by its first entry, found beside the play, applied at each boot.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Play.h"
#include "app/Runner.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// Parses from text alone, with no files on disk: whether the script exists is not checked at this
// stage.
TEST(PlayServicesTest, OnlyAFirstEntryNamesTheScript) {
    struct Case {
        const char* json;
        const char* message;  // nullptr: accepted
    };
    // An empty name, a number and a second key in the entry all get the same message, while a
    // well-formed entry in the wrong place gets its own.
    const Case cases[] = {
        {R"([{"services": "s.json"}, {"wait": 1}])", nullptr},
        {R"([{"wait": 1}, {"services": "s.json"}])", "action 2: \"services\" may only be the first entry"},
        {R"([{"services": "s.json", "wait": 1}])", "action 1: {\"services\": \"file\"} names a services script"},
        {R"([{"services": ""}])", "action 1: {\"services\": \"file\"} names a services script"},
        {R"([{"services": 3}])", "action 1: {\"services\": \"file\"} names a services script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            const app::Play p = app::Play::ParseText(c.json, "p.json");
            // Reached only when the parse succeeded, so a row that expects a message fails here.
            EXPECT_EQ(c.message, nullptr);
            // "p.json" has no folder part, so the script's name comes back as written.
            EXPECT_EQ(p.services, "s.json");
            EXPECT_EQ(p.actions.size(), 1u) << "the entry is not an action";
        } catch (const app::PlayError& e) {
            // The assertion leaves the test when an accepted row throws; going on would hand a
            // null pointer to find.
            ASSERT_NE(c.message, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The script scripts every boot of the run, the restart's too; a missing one stops before the boot.
TEST(PlayServicesTest, TheScriptBesideThePlayDrivesTheServicesAtEveryBoot) {
    TempDir dir;
    // The second waitScene keeps the run going until the restarted game has reached its scene, so
    // the second boot's service calls are in the log before the play ends.
    std::ofstream(dir.Path() / "play.json") << R"([{"services": "s.json"}, {"waitScene": "MainScene"},
        {"restart": true}, {"waitScene": "MainScene"}])";
    // A key value found nowhere else in this test, so seeing it in the init call proves that the
    // script was applied.
    std::ofstream(dir.Path() / "s.json") << R"({"keys": {"appKeyAndroid": "scripted-key"}})";
    app::RunOptions o;
    o.content = GAME_CONTENT_DIR;
    o.dataDir = dir.Path() / "data";
    o.play = dir.Path() / "play.json";
    o.seconds = 120;
    std::ostringstream out;
    app::RunResult r = app::Run(o, out);
    const std::string log = out.str();
    EXPECT_EQ(r.exitCode, 0) << log;
    const size_t first = log.find("services: mediation.init(scripted-key)");
    // The next search starts at first + 1, so this must stop the test when nothing was found: npos
    // + 1 wraps to 0.
    ASSERT_NE(first, std::string::npos) << log;
    // Starting one character on skips the match already found, so this needs a second init call.
    EXPECT_NE(log.find("services: mediation.init(scripted-key)", first + 1), std::string::npos) << "after the restart";

    // Opening the file again empties it, and the options still point at the same path, so the
    // second run reads the new play.
    std::ofstream(dir.Path() / "play.json") << R"([{"services": "missing.json"}, {"wait": 1}])";
    std::ostringstream out2;
    r = app::Run(o, out2);
    // Code 2 marks a run stopped before the boot, as against 1 for a play that started and failed.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(out2.str().find("missing.json cannot be read"), std::string::npos) << out2.str();
}

// A slip in a script stops the run before the boot with the script's name and the field, where
// each of these once aborted the game; a comment is taken as in every content file.
TEST(PlayServicesTest, AScriptWithASlipStopsTheRunNamingTheField) {
    struct Case {
        const char* what;
        std::string script;
        const char* message;              // nullptr: the play runs
        const char* services = "s.json";  // what the play names
    };
    // Builds 30000 objects, each inside the one before, around a single 1. The braces balance, so
    // the text is well formed and its depth is the only fault.
    std::string deep;
    for (int i = 0; i < 30000; ++i) deep += R"({"a": )";
    deep += "1" + std::string(30000, '}');
    // 1e400 is valid JSON but larger than a double can hold (about 1.8e308), so the range needs
    // its own check. The field paths include list positions, as in consent.form[0]. In the last
    // row the play names ".", the folder it lies in, and the s.json written beside it goes unused.
    const Case cases[] = {
        {"a delay beyond any number", R"({"defaults": {"mediation.init": {"delay": 1e400}}})",
         R"(s.json: field "defaults.mediation.init.delay": number 1e400 is beyond the range of a number)"},
        {"a delay in words", R"({"defaults": {"mediation.init": {"result": "success", "delay": "soon"}}})",
         R"(s.json: field "defaults.mediation.init.delay": must be a number of seconds, 0 or more)"},
        {"a result that is a number", R"({"outcomes": {"consent.form": [{"result": 5}]}})",
         R"(s.json: field "outcomes.consent.form[0].result": must be a string)"},
        {"defaults that are a number", R"({"defaults": 5})", R"(s.json: field "defaults": must be an object)"},
        {"a flag that is a number", R"({"consent": {"formRequired": 5}})",
         R"(s.json: field "consent.formRequired": must be true or false)"},
        {"a result nobody knows", R"({"defaults": {"mediation.init": {"result": "sucess"}}})",
         R"(s.json: field "defaults.mediation.init.result": "sucess" is none of success, failure, none, dismissed)"},
        {"nesting past the limit", deep, "s.json: objects and lists nest deeper than 256 levels"},
        {"comments", "// the first boot's answers\n{\"defaults\": {}} // done\n", nullptr},
        {"a script that is a folder", "{}", "cannot be read: it is not a file", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each row, so a script or saved data from one case cannot affect the next.
        TempDir dir;
        std::ofstream(dir.Path() / "play.json") << R"([{"services": ")" << c.services << R"("}, {"wait": 0.1}])";
        std::ofstream(dir.Path() / "s.json") << c.script;
        app::RunOptions o;
        o.content = GAME_CONTENT_DIR;
        o.dataDir = dir.Path() / "data";
        o.play = dir.Path() / "play.json";
        std::ostringstream out;
        const app::RunResult r = app::Run(o, out);
        if (!c.message) {
            EXPECT_EQ(r.exitCode, 0) << out.str();
            // Rows without a message end here, before the check that would pass the null pointer
            // to find.
            continue;
        }
        EXPECT_EQ(r.exitCode, 2);
        // On a mismatch only the first 2000 characters are printed, because a log may quote the
        // very long nested script.
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str().substr(0, 2000);
    }
}

}  // namespace
