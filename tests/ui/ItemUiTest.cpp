/*
 * Drives the item counters, the pick-up button and the debug text component through small scenes
 * built as JSON in code. Each fixture registers its component types, then lets the base fixture
 * start an engine. After a scene loads, a Step runs before the checks, so that start callbacks
 * have had their turn. The tests then call component methods directly and read the results from
 * texts, active flags, listener counts or the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/types/CoreTypes.h"
#include "core/Item.h"
#include "core/controls/Crosshair.h"
#include "core/controls/PickUp.h"
#include "platform/Object.h"
#include "platform/localization/LocalizationTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "ui/ItemDisplay.h"
#include "ui/ItemUI.h"
#include "ui/ItemUiManager.h"

using nlohmann::json;

namespace {

// Counters "Items" with three child displays, and collectible groups that register on start.
class ItemUiTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::RegisterUiTypes();
        game::RegisterGameTypes();
        EngineFixture::SetUp();
    }

    // The id picks the child display and the total is the number after the slash: {2, "stone", 4}
    // should make D2 read "0/4" with the icon "stone".
    struct Group {
        int id;
        const char* sprite;
        int total;
    };
    // Objects are added in the order given and named Group0, Group1 and so on, so a test can find
    // a group by its position in the list even when ids repeat.
    void Load(const std::vector<Group>& groups) {
        json displays = json::array();
        // Each display starts hidden with the text "scene", so a test can tell a display that
        // registration filled from one it never touched.
        for (int i = 0; i < 3; ++i) {
            const std::string path = "Items/D" + std::to_string(i);
            displays.push_back({{"name", "D" + std::to_string(i)},
                                {"active", false},
                                {"components",
                                 {{{"type", "Image"}},
                                  {{"type", "Text"}, {"text", "scene"}},
                                  {{"type", "ItemDisplay"}, {"text", path + "#Text"}, {"image", path + "#Image"}}}}});
        }
        json objects = {{{"name", "Items"}, {"components", {{{"type", "ItemUiManager"}}}}, {"children", displays}}};
        int n = 0;
        for (const Group& g : groups)
            objects.push_back({{"name", "Group" + std::to_string(n++)},
                               {"components",
                                {{{"type", "ItemUI"},
                                  {"itemUiManager", "Items#ItemUiManager"},
                                  {"id", g.id},
                                  {"sprite", g.sprite},
                                  {"total", g.total}}}}});
        // A fatal assertion in a helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(LoadScene({{"objects", objects}}));
        Step();
    }

    // These accessors dereference the lookup without a null check, so they need a loaded scene and
    // an id from 0 to 2.
    game::ItemUiManager& Counters() { return *FindComponent<game::ItemUiManager>("Items"); }
    std::string TextOf(int id) { return FindComponent<engine::Text>("Items/D" + std::to_string(id))->text; }
    std::string IconOf(int id) { return FindComponent<engine::Image>("Items/D" + std::to_string(id))->sprite; }
    bool Shown(int id) { return Find("Items/D" + std::to_string(id))->ActiveSelf(); }
};

TEST_F(ItemUiTest, RegisteringFillsTheSlotsOfItsIdsOnly) {
    // Id 2 comes before id 0 and then again with other values, which covers both order and
    // duplicates. The list is expected to reach the highest id plus one, 3 here, with a gap at 1.
    Load({{2, "stone", 4}, {0, "battery", 3}, {2, "other", 9}});
    ASSERT_EQ(Counters().items.size(), 3u);
    EXPECT_TRUE(Counters().items[0]);
    EXPECT_FALSE(Counters().items[1]) << "slot 1 stays empty";
    EXPECT_TRUE(Counters().items[2]);
    EXPECT_EQ(TextOf(2), "0/4") << "the first registration of an id wins";
    EXPECT_EQ(IconOf(2), "stone");
    EXPECT_EQ(TextOf(0), "0/3");
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(TextOf(1), "scene") << "an unregistered child stays as the scene left it";
}

TEST_F(ItemUiTest, RaisingCountsUpToTheTotalAndGroupsShareADisplay) {
    Load({{1, "stone", 2}, {1, "stone", 2}});
    auto& first = *FindComponent<game::ItemUI>("Group0");
    auto& second = *FindComponent<game::ItemUI>("Group1");
    first.AddItem();
    EXPECT_EQ(TextOf(1), "1/2");
    second.AddItem();
    EXPECT_EQ(TextOf(1), "2/2");
    // The count already stands at 2 of 2, so this third raise must leave the text alone.
    Counters().UpdateItem(1);
    EXPECT_EQ(TextOf(1), "2/2") << "never past the total";
}

TEST_F(ItemUiTest, IdsOutsideTheSlotsAreIgnoredWithALogLine) {
    Load({{0, "stone", 2}, {7, "far", 1}, {-1, "negative", 1}});
    EXPECT_EQ(Counters().items.size(), 1u) << "no child 7 or -1: nothing registered";
    // Id 1 is the boundary case: the child D1 exists, but no group registered it, so it lies just
    // past the list of size 1.
    for (int id : {-1, 1, 7}) {
        SCOPED_TRACE("id " + std::to_string(id));
        // Drops lines from loading and from the previous id, so a match can only come from the
        // call below.
        log.Clear();
        Counters().UpdateItem(id);
        EXPECT_TRUE(log.Contains("counter " + std::to_string(id)));
    }
    EXPECT_EQ(TextOf(0), "0/2");
}

// The pick-up button against what the crosshair may hold when it is pressed.
class ItemUiPickUpTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::RegisterUiTypes();
        game::RegisterGameTypes();
        EngineFixture::SetUp();
        // The crosshair is disabled and the button names no crosshair of its own; the tests set
        // the held object by hand.
        ASSERT_TRUE(LoadScene({{"objects",
                                {{{"name", "Aim"}, {"components", {{{"type", "Crosshair"}, {"enabled", false}}}}},
                                 {{"name", "Sensor"}},
                                 {{"name", "Button"},
                                  {"components", {{{"type", "PickUp"}, {"CrosshairSensor", "Sensor"}}}}}}}}))
           ;
        Step();
    }
};

TEST_F(ItemUiPickUpTest, OnlyAShownItemIsSelected) {
    struct Case {
        const char* name;
        bool hasObject, isItem, shown;
        int selections;
    };
    // For "no object" the other two flags are never read, because nothing is created.
    const Case cases[] = {
        {"an item", true, true, true, 1},
        {"no object", false, false, false, 0},
        {"a hidden item", true, true, false, 0},
        {"an object that is no item", true, false, true, 0},
    };
    // The cases share one scene and one button; the held object is replaced each time, by null
    // when the case has none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& button = *FindComponent<game::PickUp>("Button");
        ASSERT_TRUE(button.crosshair) << "taken from the scene's crosshair at start";
        int selected = 0;
        engine::Object* thing = nullptr;
        if (c.hasObject) {
            thing = &Engine().CreateObject("Thing");
            if (c.isItem) {
                auto& item = thing->AddComponent<game::Item>();
                // The scene has no audio objects, so the item's sound is switched off.
                item.isPlaySound = false;
                item.success.AddListener([&] { ++selected; });
            }
            thing->SetActive(c.shown);
        }
        // No frame runs between setting the held object and the press, so the button sees exactly
        // this object.
        button.crosshair->Item = thing;
        button.PickUpItem();
        EXPECT_EQ(selected, c.selections);
    }
}

// A key hides itself on selection: a second press before the crosshair's next frame must not count it again.
TEST_F(ItemUiPickUpTest, ASecondPressOnTheSameKeyDoesNothing) {
    auto& button = *FindComponent<game::PickUp>("Button");
    engine::Object& thing = Engine().CreateObject("Thing");
    game::Item& item = thing.AddComponent<game::Item>();
    item.isPlaySound = false;
    int selected = 0;
    // Stands in for a key's own reaction: the first selection hides the object while the crosshair
    // still refers to it.
    item.success.AddListener([&] {
        ++selected;
        thing.SetActive(false);
    });
    button.crosshair->Item = &thing;
    button.PickUpItem();
    // The held object is now inactive, the same state as the "a hidden item" case above, so the
    // count must stay at 1.
    button.PickUpItem();
    EXPECT_EQ(selected, 1);
}

// The debug text component writes its string only for a table referred to by name.
class ItemUiDebugTextTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::RegisterLocalizationTypes();
        game::RegisterGameTypes();
        EngineFixture::SetUp();
        // Files must be added after the base set-up, which creates the content object they go
        // into.
        content->AddFile("localization/locales.json", {{"locales", {"en"}}, {"default", "en"}});
        content->AddFile("localization/en/CC.json", {{"CC100", "Where am I?"}});
    }
};

TEST_F(ItemUiDebugTextTest, WritesTheLocalisedStringWhenEnabled) {
    for (bool byName : {true, false}) {
        SCOPED_TRACE(byName ? "by name" : "by identifier");
        // Without this the second pass would still find the line written by the first, and its
        // check for absence would fail.
        log.Clear();
        // The same table setting is given first as a plain string, then as an object with an
        // identifier; the key stays the same.
        json table = byName ? json("CC") : json({{"id", "77aa"}});
        ASSERT_TRUE(LoadScene({{"objects",
                                {{{"name", "Debug"},
                                  {"components", {{{"type", "Test"}, {"tableReference", table}, {"key", "CC100"}}}}}}}}))
            << log.Dump();
        Step();
        // Compares with the flag itself, so the line must appear for the name and must be absent
        // for the identifier.
        EXPECT_EQ(log.Contains("Chuỗi được gán: Where am I?"), byName);
    }
}

}  // namespace
