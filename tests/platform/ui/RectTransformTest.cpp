/*
 * Checks the screen rectangle that RectTransform gives for its anchors, pivot, offset and size,
 * under one parent and through nested ones. The first test walks a table of layouts under a fixed
 * parent; the second changes the screen size, then moves rects at run time. Scenes are built as
 * JSON and ScreenRect is read straight after loading, with no Step, so the result must not depend
 * on a frame having run.
 */
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "UiFixture.h"

using namespace engine;
using ui_test::json;

namespace {

class UiRectTest : public ui_test::UiFixture {};

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

struct Layout {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

// The parent is (100, 200, 400, 300): its centre is (300, 350), its top-right corner (500, 500).
TEST_F(UiRectTest, ChildRectFollowsAnchorsPivotOffsetAndSize) {
    // Size is the anchor span times the parent's size, plus sizeDelta; the corner is the anchor
    // point plus anchoredPosition, minus pivot times size. In the inset case the width is 400 - 20
    // = 380 and x is 300 - 190 = 110.
    const std::vector<Layout> cases = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}},
        {"pivot at the bottom-left, offset", {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 20}, {100, 50}, {310, 370, 100, 50}},
        {"pivot at the top-right", {.5f, .5f}, {.5f, .5f}, {1, 1}, {0, 0}, {100, 50}, {200, 300, 100, 50}},
        {"stretched over the parent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        {"stretched, inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {110, 220, 380, 260}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 60}, {100, 430, 400, 60}},
        {"pinned to the top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {445, 445, 50, 50}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Built by hand because Box fixes both anchors and the pivot at (0, 0).
        json child = {{"name", "Child"},
                      {"components",
                       {{{"type", "RectTransform"},
                         {"anchorMin", {c.anchorMin.x, c.anchorMin.y}},
                         {"anchorMax", {c.anchorMax.x, c.anchorMax.y}},
                         {"pivot", {c.pivot.x, c.pivot.y}},
                         {"anchoredPosition", {c.anchoredPosition.x, c.anchoredPosition.y}},
                         {"sizeDelta", {c.sizeDelta.x, c.sizeDelta.y}}}}}};
        ASSERT_TRUE(LoadScene({{"objects", {Canvas("Canvas", {Box("Parent", 100, 200, 400, 300, json::array(), {child})})}}}));
        ExpectRect(FindComponent<RectTransform>("Canvas/Parent/Child")->ScreenRect(), c.expected);
    }
}

TEST_F(UiRectTest, RootCanvasCoversTheConfiguredScreenAndNestedRectsCompose) {
    // Set before Restart, so that the restarted engine takes up the new screen size.
    settings.screenWidth = 1280;
    settings.screenHeight = 720;
    Restart();
    // The canvas's own rect fields are ignored: a root canvas is the screen.
    json canvas = Canvas("Canvas", {Box("Panel", 40, 20, 600, 400, json::array(), {Box("Inner", 10, 10, 100, 100)})});
    // Component 0 is the RectTransform, which Canvas() writes first.
    canvas["components"][0]["sizeDelta"] = {5, 5};
    json stretched = {{"name", "Bar"},
                      {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 0}},
                                       {"pivot", {0, 0}}, {"sizeDelta", {0, 30}}}}}};
    canvas["children"].push_back(stretched);
    ASSERT_TRUE(LoadScene({{"objects", {canvas}}}));
    ExpectRect(FindComponent<RectTransform>("Canvas")->ScreenRect(), {0, 0, 1280, 720});
    ExpectRect(FindComponent<RectTransform>("Canvas/Panel/Inner")->ScreenRect(), {50, 30, 100, 100});
    ExpectRect(FindComponent<RectTransform>("Canvas/Bar")->ScreenRect(), {0, 0, 1280, 30});

    auto* inner = FindComponent<RectTransform>("Canvas/Panel/Inner");
    // Inner's pivot is its bottom-left corner, so its rect starts at (300, 300). With Panel at
    // (40, 20) that is an offset of (260, 280), which becomes the screen position once Panel moves
    // to (0, 0).
    inner->SetScreenPivot({300, 300});
    ExpectRect(inner->ScreenRect(), {300, 300, 100, 100});
    FindComponent<RectTransform>("Canvas/Panel")->anchoredPosition = {0, 0};
    SCOPED_TRACE("a child moves with its parent");
    ExpectRect(inner->ScreenRect(), {260, 280, 100, 100});
}

}  // namespace
