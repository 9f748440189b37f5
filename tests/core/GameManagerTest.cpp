/*
 * Checks how GameManager picks the next chapter from the stored number, and which object its
 * static instance refers to. CheckNextChapter writes the raised number to Prefs and requests that
 * chapter's scene, which becomes active some frames later. Prefs lives outside the scene, so the
 * chapter test sets it before loading a scene with a new manager.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/Constant.h"
#include "app/types/CoreTypes.h"
#include "core/GameManager.h"
#include "platform/Prefs.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;
using namespace testing_support;
using game::Constant;
using game::GameManager;
using nlohmann::json;

namespace {

class GameManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        game::RegisterCoreTypes();
        EngineFixture::SetUp();
        settings.scenes = {"Test", "Chapter1", "Chapter2", "Chapter3", "Chapter4"};
        Restart();
        // Empty scenes are enough: one test reads only the active scene's name, another needs a
        // scene without a GameManager.
        for (int i = 1; i <= 4; ++i)
            content->AddFile("scenes/Chapter" + std::to_string(i) + ".json", json{{"objects", json::array()}});
        Prefs::Open(dir.Path());
        ASSERT_TRUE(LoadScene({{"objects", {{{"name", "Game"}, {"components", {{{"type", "GameManager"}}}}}}}}));
    }
    void TearDown() override {
        Prefs::Close();
        EngineFixture::TearDown();
    }

    TempDir dir;
};

TEST_F(GameManagerTest, CheckNextChapterMovesOnUntilTheLastChapter) {
    struct Case {
        int stored;  // -1: key absent
        bool result;
        int storedAfter;
        const char* scene;
    };
    // An absent key leads to chapter 1 and a stored 3 to 4. The last chapter, 4, and the
    // out-of-range 7 return false, keep the stored number and leave the Test scene active.
    const Case cases[] = {
        {-1, true, 1, "Chapter1"}, {1, true, 2, "Chapter2"}, {3, true, 4, "Chapter4"},
        {4, false, 4, "Test"},     {7, false, 7, "Test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        Prefs::DeleteAll();
        if (c.stored >= 0) Prefs::SetInt(Constant::currentChapter, c.stored);
        ASSERT_TRUE(LoadScene({{"objects", {{{"name", "Game"}, {"components", {{{"type", "GameManager"}}}}}}}}));
        ASSERT_TRUE(GameManager::ins);
        EXPECT_EQ(GameManager::ins->CheckNextChapter(), c.result);
        EXPECT_EQ(Prefs::GetInt(Constant::currentChapter, -1), c.storedAfter);
        EXPECT_EQ(GameManager::ins->currentChapter, c.result ? c.storedAfter : c.stored);
        // The load takes a configured number of frames; two more give it room to finish.
        Step(settings.sceneLoadFrames + 2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
    }
}

TEST_F(GameManagerTest, TheLastCreatedManagerIsTheInstance) {
    Object& second = Engine().CreateObject("Second");
    second.AddComponent<GameManager>();
    EXPECT_EQ(GameManager::ins.Get(), second.GetComponent<GameManager>().Get());
    EXPECT_NE(Find("Game"), nullptr) << "the earlier instance is dropped, not destroyed";
}

// The instance must not go on pointing at a manager that went away with its scene.
TEST_F(GameManagerTest, InstanceReadsAbsentOnceItsSceneIsReplaced) {
    ASSERT_TRUE(GameManager::ins);
    Engine().Scenes().LoadNow("Chapter1");
    EXPECT_FALSE(GameManager::ins);
}

TEST(ConstantTest, KeysAreDistinctAndTheChapterCountIsFour) {
    const auto& keys = Constant::AllKeys();
    std::set<std::string_view> distinct(keys.begin(), keys.end());
    // The set drops duplicates, so a smaller size would mean that two settings share one key.
    EXPECT_EQ(distinct.size(), keys.size());
    EXPECT_EQ(Constant::maxChapter, 4);
    EXPECT_EQ(Constant::IsRaisdeHand, "IsRaisdeHand");
}

}  // namespace
