/*
 * Checks lookups by index: respawn and teleport points, and groups of keys that are collected,
 * hidden or shown. The managers sit together on one Game object and name points and keys by path,
 * so the object names and the lists in SetUp have to agree. Point and group numbers in the tests
 * are positions in those lists.
 */
#include <gtest/gtest.h>

#include "app/types/AudioTypes.h"
#include "app/types/CoreTypes.h"
#include "core/GameManager.h"
#include "core/ObjectManager.h"
#include "core/PointManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "support/AudioRig.h"
#include "support/EngineFixture.h"
#include "app/types/WorldTypes.h"
#include "world/items/ItemManager.h"
#include "world/items/Key.h"

using namespace engine;
using namespace testing_support;
using namespace game;
using nlohmann::json;

namespace {

class RegistriesTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        RegisterWorldTypes();
        // Both namespaces are in use and each has a function of this name, so the calls must be
        // qualified.
        game::RegisterAudioTypes();
        engine::RegisterAudioTypes();
        EngineFixture::SetUp();
        AddAudioContent(*content);
        auto key = [](const std::string& name, int id) {
            return json{{"name", name}, {"components", {{{"type", "Key"}, {"id", id}}}}};
        };
        json game = {{"name", "Game"}, {"components", json::array()}};
        game["components"].push_back({{"type", "GameManager"}, {"itemManager", "Game#ItemManager"}});
        game["components"].push_back({{"type", "ItemManager"}});
        game["components"].push_back({{"type", "PointManager"},
                                      {"respawnPoint", {"Points/A", "Points/B"}},
                                      {"teleportPoint", {"Points/B"}},
                                      {"indexRespawnPoint", 1}});
        // Group 0 holds K0; group 1 holds K1 and K2, which share id 3 so that their counts add up.
        json groups = json::array();
        groups.push_back({{"name", "first"}, {"items", {"K0#Key"}}});
        groups.push_back({{"name", "pair"}, {"items", {"K1#Key", "K2#Key"}}});
        game["components"].push_back({{"type", "ObjectManager"}, {"items", groups}});
        // The parent's yaw of 90 degrees turns local +z into world +x, so A at (0, 0, 1) lands at
        // (11, 0, 0), while B at (0, 2, 0) lands at (10, 2, 0).
        json points = {{"name", "Points"}, {"position", {10, 0, 0}}, {"rotation", {0, 90, 0}}};
        points["children"] = json::array({json{{"name", "A"}, {"position", {0, 0, 1}}},
                                          json{{"name", "B"}, {"position", {0, 2, 0}}}});
        json objects = AudioRigObjects();
        for (const json& o : {game, points, key("K0", 0), key("K1", 3), key("K2", 3)}) objects.push_back(o);
        ASSERT_TRUE(LoadScene({{"objects", objects}})) << log.Dump();
        Step();
    }
    ObjectManager& Objects() { return *FindComponent<ObjectManager>("Game"); }
};

TEST_F(RegistriesTest, RespawnAndTeleportPosesAreWorldPoses) {
    auto [pos, rot] = PointManager::ins->GetReSpawnPoint();
    EXPECT_TRUE(Vector3::Approx(pos, {10, 2, 0}));
    EXPECT_TRUE(Quaternion::Approx(rot, Quaternion::Euler(0, 90, 0), 1e-4f));
    PointManager::ins->SetReSpawnPoint(0);
    EXPECT_TRUE(Vector3::Approx(PointManager::ins->GetReSpawnPoint().first, {11, 0, 0}));
    EXPECT_TRUE(Vector3::Approx(PointManager::ins->GetTeleportPoint().first, {10, 2, 0}));
    // An index past the two points is accepted here and fails only when the point is read.
    PointManager::ins->SetReSpawnPoint(5);
    EXPECT_THROW(PointManager::ins->GetReSpawnPoint(), IndexOutOfRangeError);
}

TEST_F(RegistriesTest, SelectingAGroupCountsEveryKeyWithoutSound) {
    Objects().SelectItems(1, false);
    // The list is indexed by key id: two keys of id 3 give a 2 in the fourth place, with zeros
    // before it.
    EXPECT_EQ(GameManager::ins->itemManager->items, (std::vector<int>{0, 0, 0, 2}));
    EXPECT_EQ(SoundStarts("click"), 0);
    EXPECT_FALSE(Find("K1")->ActiveSelf());
}

TEST_F(RegistriesTest, ShowingAndHidingGroups) {
    Objects().ReTurnItems(1);
    EXPECT_FALSE(Find("K1")->ActiveSelf());
    EXPECT_FALSE(Find("K2")->ActiveSelf());
    EXPECT_TRUE(Find("K0")->ActiveSelf());
    Objects().GetItems(1);
    Objects().GetItems(1);  // already shown: nothing changes
    EXPECT_TRUE(Find("K1")->ActiveSelf());
    // Group 0 is hidden first so that GetItem(0, 0), entry 0 of group 0, has K0 to bring back.
    Objects().ReTurnItems(0);
    Objects().GetItem(0, 0);
    EXPECT_TRUE(Find("K0")->ActiveSelf());
}

}  // namespace
