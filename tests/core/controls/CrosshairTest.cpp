/*
 * Checks how the crosshair's ray picks the current item and how the pick-up button follows it. The
 * tests build scenes from JSON, load them through the fixture and step a frame before reading
 * results, because the ray's outcome is looked at only after a step. The outcome is then read from
 * three places that must agree: the item held by the static Crosshair::ins, the button's
 * visibility and, in the table test, the crosshair object's own position.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "core/controls/Crosshair.h"
#include "world/items/ItemManager.h"

using namespace engine;
using namespace controls_test;
using game::Crosshair;

namespace {

// A unit box in front of the camera, at the camera's height.
json Solid(const std::string& name, float x, float z, const char* layer = "Default") {
    return {{"name", name},
            {"layer", layer},
            {"position", {x, 2.5, z}},
            {"components", {{{"type", "BoxCollider"}}}}};
}
// A key whose collider is a child on the item layer.
json KeyAt(const std::string& name, float x, float z, int id = 0) {
    // The Key component sits on the parent and the collider on this child, since an item is found
    // through the parent of the collider that was hit.
    json model = {{"name", "Model"}, {"layer", "Item"}, {"components", {{{"type", "BoxCollider"}}}}};
    return {{"name", name},
            {"position", {x, 2.5, z}},
            {"components", {{{"type", "Key"}, {"id", id}}}},
            {"children", {model}}};
}

class CrosshairTest : public ControlsFixture {
protected:
    bool ButtonShown() { return Shown("Canvas/Controls/PlayerPanel/PickUp"); }
    Vector3 EyePosition() { return Find("Body/Eye")->GetTransform().Position(); }
    Vector3 CrosshairPosition() { return Find("Crosshair")->GetTransform().Position(); }
};

TEST_F(CrosshairTest, TheRayMakesAnItemCurrentOnlyWhenItHitsOneWithinReach) {
    // Board is on the item layer and has a parent, but Shelf carries no component, so a hit on it
    // must yield no item.
    json shelf = {{"name", "Shelf"},
                  {"position", {0, 2.5, 5}},
                  {"children", {{{"name", "Board"}, {"layer", "Item"}, {"components", {{{"type", "BoxCollider"}}}}}}}};
    struct Case {
        const char* name;
        json objects;
        const char* item;  // nullptr: none
        float hitZ;        // where the crosshair rests, ahead of the camera
    };
    // Boxes are one unit deep, so one centred at z = 5 is hit at 4.5 and the wall at z = 3 is hit
    // at 2.5. A hit that gives no item still places the crosshair on the surface; a miss puts it
    // at kMissDistance.
    const Case cases[] = {
        {"an item in reach", {KeyAt("Key", 0, 5)}, "Key", 4.5f},
        {"an item beyond reach", {KeyAt("Key", 0, 15)}, nullptr, Crosshair::kMissDistance},
        {"a wall in front of the item", {Solid("Wall", 0, 3), KeyAt("Key", 0, 5)}, nullptr, 2.5f},
        {"the sky", json::array(), nullptr, Crosshair::kMissDistance},
        {"an item-layer collider with no parent", {Solid("Loose", 0, 5, "Item")}, nullptr, 4.5f},
        {"an item-layer collider whose parent is no item", {shelf}, nullptr, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load(c.objects));
        Step();
        Crosshair& crosshair = *Crosshair::ins;
        if (c.item) {
            ASSERT_TRUE(crosshair.Item);
            EXPECT_EQ(crosshair.Item->Name(), c.item);
        } else {
            EXPECT_FALSE(crosshair.Item);
        }
        EXPECT_EQ(ButtonShown(), c.item != nullptr);
        const Vector3 expected = EyePosition() + Vector3::Forward() * c.hitZ;
        EXPECT_NEAR((CrosshairPosition() - expected).Magnitude(), 0, 1e-3f);
        EXPECT_FALSE(log.Contains("Crosshair", LogLevel::Error)) << log.Dump();
    }
}

TEST_F(CrosshairTest, AimingAtAKeyByDragAndPressingTheButtonPicksItUp) {
    ASSERT_TRUE(Load({KeyAt("Key", 5, 0, 2)}));
    EXPECT_FALSE(ButtonShown()) << "the key is off to the right";

    // Half a degree per unit of look vector, twice the pointer delta: 90 px turn a quarter right.
    In().TouchDown(1, kLook);
    Step();
    In().TouchMove(1, kLook + Vector2{90, 0});
    Step();
    In().TouchUp(1);
    Step();
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(Crosshair::ins->Item.Get(), Find("Key"));
    EXPECT_TRUE(Shown("Canvas/Sensor")) << "the button shows its crosshair sensor";

    const int clicks = Clicks();
    Tap(kPickUp);
    EXPECT_FALSE(Shown("Key"));
    const auto& counts = FindComponent<game::ItemManager>("Game")->items;
    // The key's id is its index in the list: id 2 leaves slots 0 and 1 at zero and raises slot 2
    // to one.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Clicks(), clicks + 1) << "the key's own sound";
    // The key is already hidden, but the button and the current item are checked after one more
    // frame.
    Step();
    EXPECT_FALSE(ButtonShown()) << "nothing left under the crosshair";
    EXPECT_FALSE(Crosshair::ins->Item);
}

}  // namespace
