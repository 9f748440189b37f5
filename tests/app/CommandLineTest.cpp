#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

struct Outcome {
    int code = -1;
    std::string output;
};

// Runs the game executable with `args` (both streams captured).
Outcome RunGame(const std::string& args, const std::string& shellBefore = "") {
    Outcome o;
    const std::string command = shellBefore + "'" + GAME_EXE + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) o.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

// Under a file-size limit of 0 the data folder's check fails with the write's own error, where
// the limit's signal used to end the game without a word, and leaves nothing in the folder.
TEST(CommandLineTest, AFileSizeLimitIsReportedAsAFailedWrite) {
    const testing_support::TempDir dir;
    const std::string data = dir.Path().string();
    const Outcome o = RunGame("--content '" + std::string(GAME_CONTENT_DIR) + "' --data-dir '" + data + "' --frames 2",
                              "ulimit -f 0; ");
    EXPECT_EQ(o.code, 2) << o.output;
    EXPECT_NE(o.output.find("game: the data folder " + data + " cannot be written to: File too large"), std::string::npos)
        << o.output;
    EXPECT_TRUE(std::filesystem::is_empty(data)) << "no probe left behind";
}

// Each of these ran (or ran for ever) before; each must stop at once with a message.
TEST(CommandLineTest, BadNumbersAreRefusedWithAMessageAndACode) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--fps nan", "--fps: must be a finite number, not nan"},
        {"--fps inf", "--fps: must be a finite number, not inf"},
        {"--seconds nan", "--seconds: must be a finite number, not nan"},
        {"--frames 9223372036854775808", "--frames: Value 9223372036854775808 not in range"},
        {"--frames -1", "--frames: must be a whole number of 0 or more, not -1"},
        {"--seed -1", "--seed: must be a whole number of 0 or more, not -1"},
        {"--seed 18446744073709551616", "--seed: must be at most 18446744073709551615, not 18446744073709551616"},
        {"--seed 99999999999999999999999", "--seed: must be at most 18446744073709551615, not 99999999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome o = RunGame(c.args);
        EXPECT_NE(o.code, 0) << o.output;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
    }
}

TEST(CommandLineTest, GoodNumbersStillRun) {
    for (const char* seed : {"0", "18446744073709551615"}) {
        SCOPED_TRACE(seed);
        const Outcome o = RunGame(std::string("--scene LoadingScene --frames 3 --fps 30 --seed ") + seed);
        EXPECT_EQ(o.code, 0) << o.output;
        EXPECT_NE(o.output.find("stopped after 3 frames"), std::string::npos) << o.output;
    }
}

// The tutorial's per-frame line is a trace line: out of the default story, shown with its text
// at the trace level, which the help lists.
TEST(CommandLineTest, TheTraceLevelAddsTheLinesWrittenEveryFrame) {
    struct Case {
        const char* level;
        bool traced;
    };
    const Case cases[] = {{"debug", false}, {"trace", true}, {"warning", false}};
    const std::string play = std::string("--content '") + GAME_CONTENT_DIR + "' --play '" + GAME_CONTENT_DIR +
                             "/plays/chapter1.json' --seconds 26 --log-level ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const Outcome o = RunGame(play + c.level);
        EXPECT_EQ(o.code, 0) << o.output;
        EXPECT_EQ(o.output.find("trace: dfghVJKL") != std::string::npos, c.traced) << o.output;
        EXPECT_EQ(o.output.find("dfghVJKL") != std::string::npos, c.traced);
        const bool story = std::string(c.level) != "warning";
        EXPECT_EQ(o.output.find("screen: \"Push the stick to walk\"") != std::string::npos, story);
    }
    const Outcome help = RunGame("--help");
    EXPECT_NE(help.output.find("trace (adds the lines written every frame)"), std::string::npos) << help.output;
}

}  // namespace
