// The bundled plays that drive the phone services, run the way CI runs the `game` runner.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "support/TempDir.h"

namespace {

TEST(ServicePlaysTest, TheBundledServicePlaysRunToTheirEnd) {
    struct Case {
        const char* play;
        std::vector<std::string> lines;  // in this order
        const char* once = nullptr;      // a text the log holds exactly once
    };
    const Case cases[] = {
        {"unlock-chapter2", {"screen: \"0/3\"", "services: mediation.rewarded.show()", "screen: \"1/3\"",
                             "prefs: Chapter2 = 3", "prefs: currentChapter = 2", "prefs: Chapter2 = 3 (kept)"}},
        {"change-language", {"prefs: localizationID = 1", "prefs: localizationID = 1 (kept)", "screen: \"Chargement...\"",
                             "screen: \"Continuer\"", "prefs: localizationID = 0"}},
        // The answer is kept by the phone: after the restart no form comes back.
        {"consent-form", {"services: consent.form(shown)", "CMP: START 03 : True", "services: mediation.consent(true)",
                          "scene: MainScene loaded", "game: restart 1", "CMP: START :isCMPConsent: True",
                          "services: mediation.consent(true)", "scene: MainScene loaded"},
         "] services: consent.form(shown)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        testing_support::TempDir data;
        app::RunOptions o;
        o.content = GAME_CONTENT_DIR;
        o.dataDir = data.Path();
        o.play = std::string(GAME_CONTENT_DIR) + "/plays/" + c.play + ".json";
        o.seconds = 200;  // a play that hangs cannot hang the test
        std::ostringstream out;
        const app::RunResult r = app::Run(o, out);
        const std::string log = out.str();
        EXPECT_EQ(r.exitCode, 0) << log;
        EXPECT_EQ(r.stopReason, "the play ended") << log;
        size_t at = 0;
        for (const std::string& line : c.lines) {
            const size_t found = log.find(line, at);
            ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
            at = found + line.size();
        }
        if (c.once) {
            const size_t first = log.find(c.once);
            EXPECT_NE(first, std::string::npos) << log;
            EXPECT_EQ(log.find(c.once, first + 1), std::string::npos) << log;
        }
    }
}

}  // namespace
