/*
 * Drives an objective banner through showing, hiding, interruption and replacement, and reads its
 * height after a set number of frames. Load builds the scene and steps once so that the panel
 * rests at its hidden position before a test acts. The checks rely on the hidden height being
 * greater than the shown one, with 62 frames enough for a full slide in and 14 for a slide out.
 */
#include <gtest/gtest.h>

#include "tests/ui/BannerFixture.h"
#include "ui/Objective.h"

using namespace engine;
using game::Objective;
using nlohmann::json;

namespace ui_banner_test {
namespace {

class ObjectiveTest : public BannerFixture {
protected:
    // Uses EXPECT because the fatal ASSERT form can't be used in a function that returns a value.
    // A failed load is reported, but the code below still runs and needs the panel to exist.
    Objective& Load(json table = "OC") {
        EXPECT_TRUE(LoadScene(
            {{"objects", {{{"name", "HUD"}, {"children", {Banner("Objective", "Objective", table)}}}}}}));
        Step();  // starts: the panel goes to its hidden position
        panel = Find("HUD/Objective");
        return *panel->GetComponent<Objective>();
    }

    // Set by Load and null before it; each further Load points it at the new scene's panel.
    engine::Object* panel = nullptr;
};

TEST_F(ObjectiveTest, SlidesInOverItsDisplayTimeAndOutOverItsHideTime) {
    Objective& objective = Load();
    EXPECT_FLOAT_EQ(PanelY(*panel), kHideY);

    objective.OnDisplay("OC100");
    EXPECT_EQ(TextOf(*panel), "Find the key");
    EXPECT_TRUE(objective.isDisplay);
    // Frame 30 falls inside the slide, so the height must lie strictly between both ends; 32 more
    // frames make 62 and finish it.
    Step(30);
    EXPECT_GT(PanelY(*panel), kShowY);
    EXPECT_LT(PanelY(*panel), kHideY);
    Step(32);
    EXPECT_FLOAT_EQ(PanelY(*panel), kShowY);

    objective.Hide();
    Step(6);
    EXPECT_TRUE(objective.isDisplay) << "still sliding out";
    EXPECT_GT(PanelY(*panel), kShowY);
    Step(8);
    EXPECT_FALSE(objective.isDisplay);
    EXPECT_FLOAT_EQ(PanelY(*panel), kHideY);
}

TEST_F(ObjectiveTest, StoppedTimeFreezesTheSlide) {
    Objective& objective = Load();
    Time::SetTimeScale(0);
    objective.OnDisplay("OC100");
    Step(120);
    EXPECT_FLOAT_EQ(PanelY(*panel), kHideY);
    Time::SetTimeScale(1);
    // A full 62 frames are needed from here, as the 120 frames at scale 0 moved nothing.
    Step(62);
    EXPECT_FLOAT_EQ(PanelY(*panel), kShowY);
}

// The slide in used to keep running under a hide and carry the panel back on screen.
TEST_F(ObjectiveTest, AHideDuringTheSlideInIsNotUndone) {
    Objective& objective = Load();
    objective.OnDisplay("OC100");
    Step(20);
    objective.Hide();
    Step(14);
    EXPECT_FLOAT_EQ(PanelY(*panel), kHideY);
    EXPECT_FALSE(objective.isDisplay);
    // After 20 frames at most 42 of the slide in were left, so 60 more would reveal one that was
    // still running.
    Step(60);
    EXPECT_FLOAT_EQ(PanelY(*panel), kHideY);
}

TEST_F(ObjectiveTest, ANewObjectiveJumpsBackAndSlidesInAgain) {
    Objective& objective = Load();
    objective.OnDisplay("OC100");
    Step(62);
    objective.OnDisplay("OC101");
    EXPECT_EQ(TextOf(*panel), "Open the door");
    // Checked without a step in between: the call itself puts the panel back.
    EXPECT_FLOAT_EQ(PanelY(*panel), kHideY);
    Step(62);
    EXPECT_FLOAT_EQ(PanelY(*panel), kShowY);
}

TEST_F(ObjectiveTest, HideWithNothingShownKeepsThePanelHidden) {
    Objective& objective = Load();
    // Set by hand without showing anything, so the hide has a flag to clear while the panel is
    // already at its end position.
    objective.isDisplay = true;
    objective.Hide();
    Step(14);
    EXPECT_FLOAT_EQ(PanelY(*panel), kHideY);
    EXPECT_FALSE(objective.isDisplay);
}

// Only a table named by its name is looked up; the panel slides either way.
TEST_F(ObjectiveTest, OnlyATableReferredToByNameChangesTheText) {
    struct Case {
        const char* what;
        json table;
        const char* text;
    };
    const Case cases[] = {
        {"by name", "OC", "Find the key"},
        {"by identifier", {{"id", "6a1f0c2e-table"}}, "old"},
        {"empty", nullptr, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Objective& objective = Load(c.table);
        objective.OnDisplay("OC100");
        EXPECT_EQ(TextOf(*panel), c.text);
        EXPECT_EQ(objective.key, "OC100");
        Step(62);
        EXPECT_FLOAT_EQ(PanelY(*panel), kShowY);
    }
}

TEST_F(ObjectiveTest, TheTextFollowsTheSelectedLocale) {
    Objective& objective = Load();
    // Switched before the objective is shown, so this covers the lookup made at display time and
    // not a change to text already on screen.
    ASSERT_TRUE(Localization::SetSelectedLocale("vi"));
    objective.OnDisplay("OC100");
    EXPECT_EQ(TextOf(*panel), "Tìm chìa khóa");
}

}  // namespace
}  // namespace ui_banner_test
