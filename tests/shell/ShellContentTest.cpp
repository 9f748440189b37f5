#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Content.h"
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

// Every localised text of every bundled scene and template (the rig's screens, the tutorial's
// prompts, the menu) names an entry that each locale's table has, so no screen falls back to the
// missing-translation text when the language changes.
TEST(ShellStrings, EveryLocalizedTextHasItsEntryInEveryLocale) {
    engine::Content content(GAME_CONTENT_DIR);
    const nlohmann::json& locales = content.ReadJson("localization/locales.json")["locales"];
    ASSERT_FALSE(locales.empty());
    int texts = 0;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                             const std::string& file) {
        if (j.is_array())
            for (const auto& e : j) walk(e, file);
        if (!j.is_object()) return;
        auto inEveryLocale = [&](const std::string& table, const std::string& key) {
            for (const auto& locale : locales) {
                const std::string tableFile = "localization/" + locale.get<std::string>() + "/" + table + ".json";
                ASSERT_TRUE(content.Exists(tableFile)) << file << ": no " << tableFile;
                EXPECT_TRUE(content.ReadJson(tableFile).contains(key)) << file << ": " << key << " not in " << tableFile;
            }
        };
        if (j.value("type", "") == "LocalizedText" && j.contains("text")) {
            ++texts;
            inEveryLocale(j["text"].value("table", ""), j["text"].value("key", ""));
        }
        // The intro's pages are entries of the menu's table, shown on its localised text.
        if (j.value("type", "") == "Intro" && j.contains("pages"))
            for (const auto& page : j["pages"]) inEveryLocale("Menu", page.get<std::string>());
        for (const auto& [name, value] : j.items()) walk(value, file);
    };
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GAME_CONTENT_DIR) / folder)) {
            const std::string file = std::string(folder) + "/" + entry.path().filename().string();
            walk(content.ReadJson(file), file);
        }
    EXPECT_GT(texts, 0) << "the walk found the localised texts";
}

TEST_F(ShellContentTest, TheBuildStartsWithTheBootSceneThenTheMenu) {
    ASSERT_GE(settings.scenes.size(), 2u);
    EXPECT_EQ(settings.scenes[0], "LoadingScene");
    EXPECT_EQ(settings.scenes[1], "MainScene");
}

}  // namespace
