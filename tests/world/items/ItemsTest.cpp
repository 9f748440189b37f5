/*
 * Tests the item counter on its own and then a key that feeds it in a loaded scene. ItemManager
 * keeps one count per id in a vector, so its tests compare that vector directly. The key tests go
 * through GameManager::ins to reach the counter, and use a Recorder component, a listener and the
 * audio rig to observe what a selection sets off.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "app/types/AudioTypes.h"
#include "app/types/CoreTypes.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "support/AudioRig.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"
#include "app/types/WorldTypes.h"
#include "world/items/ItemManager.h"
#include "world/items/Key.h"

using namespace engine;
using namespace testing_support;
using namespace game;
using nlohmann::json;

namespace {

// Adding id 5 to an empty manager grows the vector to six entries, with zeros for the ids below
// it.
TEST(ItemManagerTest, CountsGrowOnDemandAndCheckCompares) {
    ItemManager m;
    m.AddItem(5);
    EXPECT_EQ(m.items, (std::vector<int>{0, 0, 0, 0, 0, 1}));

    struct Case {
        std::vector<int> counts;
        int id;
        float total;
        bool held;
    };
    // Id 7 lies past the end and id -1 before the start, and neither is held, even when the total
    // asked for is 0. An existing entry is held when its count reaches the total, so 0 of 0 passes
    // and 1 of 2 does not.
    const Case cases[] = {
        {{0, 0, 0}, 7, 1, false}, {{0, 0, 2}, 2, 2, true}, {{0, 0, 1}, 2, 2, false},
        {{1}, -1, 0, false},      {{0}, 0, 0, true},
    };
    for (const Case& c : cases) {
        m.items = c.counts;
        EXPECT_EQ(m.CheckItem(c.id, c.total), c.held) << "id " << c.id << " total " << c.total;
    }
    m.items = {1};
    m.RemoveItem(3);  // no entry: nothing happens
    m.RemoveItem(0);
    EXPECT_EQ(m.items, std::vector<int>{0});
}

class KeyTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterTestComponents();
        RegisterCoreTypes();
        RegisterWorldTypes();
        // Both calls are qualified because the using directives bring in a function of this name
        // from each namespace, and a plain call would be ambiguous.
        game::RegisterAudioTypes();
        engine::RegisterAudioTypes();
        EngineFixture::SetUp();
        AddAudioContent(*content);
        Trace().clear();
    }

    // The scene needs the Game object because a key reaches the counter through GameManager.
    void LoadKeys(bool isPlaySound) {
        json key = {{"name", "Key"},
                    {"components",
                     {{{"type", "Key"},
                       {"id", 2},
                       {"isPlaySound", isPlaySound},
                       {"success", {{{"target", "Listener#Recorder"}, {"method", "Ping"}}}}}}}};
        json objects = AudioRigObjects();
        objects.push_back({{"name", "Game"},
                           {"components",
                            {{{"type", "GameManager"}, {"itemManager", "Game#ItemManager"}}, {{"type", "ItemManager"}}}}});
        objects.push_back(key);
        objects.push_back({{"name", "Listener"}, {"components", {{{"type", "Recorder"}}}}});
        // A failed ASSERT_TRUE returns from the function it is in, so this helper has to return
        // void.
        ASSERT_TRUE(LoadScene({{"objects", objects}})) << log.Dump();
        Step();
        // Drops what start-up recorded; with update recording turned off as well, the trace then
        // holds just the pings of the success event.
        Trace().clear();
        FindComponent<Recorder>("Listener")->recordUpdates = false;
    }
};

TEST_F(KeyTest, SelectingRaisesSuccessWhileShownThenHidesAndCounts) {
    LoadKeys(true);
    auto* key = FindComponent<Key>("Key");
    bool shownDuringSuccess = false;
    // The value -1 means the listener never ran, which keeps that case apart from a 0 for a key
    // not yet counted.
    int countDuringSuccess = -1;
    key->success.AddListener([&] {
        shownDuringSuccess = key->GetObject().ActiveSelf();
        countDuringSuccess = GameManager::ins->itemManager->CheckItem(2, 1) ? 1 : 0;
    });
    key->Select();
    EXPECT_TRUE(shownDuringSuccess);
    EXPECT_EQ(countDuringSuccess, 0);
    EXPECT_FALSE(key->GetObject().ActiveSelf());
    EXPECT_EQ(Trace(), std::vector<std::string>{"Listener.Ping"});
    EXPECT_EQ(SoundStarts("click"), 1) << "the click plays";
    key->Select();  // a group selection after the pick-up counts it again
    EXPECT_EQ(GameManager::ins->itemManager->items[2], 2);
}

// Turning the sound off must change nothing else: the ping and the count are the same as for a key
// that clicks.
TEST_F(KeyTest, ASilentKeyStillCountsAndRaisesSuccess) {
    LoadKeys(false);
    FindComponent<Key>("Key")->Select();
    EXPECT_EQ(SoundStarts("click"), 0);
    EXPECT_EQ(Trace(), std::vector<std::string>{"Listener.Ping"});
    EXPECT_EQ(GameManager::ins->itemManager->items[2], 1);
}

}  // namespace
