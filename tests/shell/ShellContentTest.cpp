#include <gtest/gtest.h>

#include "platform/Log.h"
#include "tests/shell/ShellFixture.h"

using namespace engine;

namespace {

class ShellContentTest : public shell_test::ShellFixture {};

// The bundled boot scene runs into the menu, and the menu a while, without a warning or an error:
// every reference, binding, animator state and string-table entry they name exists.
TEST_F(ShellContentTest, TheBootAndMenuScenesLoadCleanly) {
    ASSERT_TRUE(Load("LoadingScene")) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "MainScene"; }, 20)) << log.Dump();
    Step(30);
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

TEST_F(ShellContentTest, TheBuildStartsWithTheBootSceneThenTheMenu) {
    ASSERT_GE(settings.scenes.size(), 2u);
    EXPECT_EQ(settings.scenes[0], "LoadingScene");
    EXPECT_EQ(settings.scenes[1], "MainScene");
}

}  // namespace
