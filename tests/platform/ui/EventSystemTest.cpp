/*
 * Feeds touches and mouse input to small UI scenes and checks which object is hit and which events
 * it gets, in order. Scenes are built as JSON from Canvas and Box, loaded, and stepped a frame
 * before input begins. PointerProbe components add lines such as "A.Down(0)" to a shared trace,
 * with the pointer id in brackets, and the tests compare the whole trace, so an extra or misplaced
 * event fails too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "UiFixture.h"

using namespace engine;
using ui_test::json;
using ui_test::PointerProbe;

namespace {

class UiEventSystemTest : public ui_test::UiFixture {
protected:
    using Strings = std::vector<std::string>;

    // Two probes side by side: A at (0, 0, 200, 200), B at (400, 0, 200, 200).
    void LoadPair() {
        // A failed ASSERT in a helper returns from the helper only, so the calling test would
        // carry on without the scene.
        ASSERT_TRUE(LoadScene({{"objects", {Canvas("Canvas", {Box("A", 0, 0, 200, 200, Probe()),
                                                               Box("B", 400, 0, 200, 200, Probe())})}}}));
        Step();
    }
    // Turns a miss into the text "(none)", so that hits and misses can share one table of expected
    // names.
    static std::string HitName(Vector2 p) {
        Ref<Object> hit = EventSystem::Current().Raycast(p);
        return hit ? hit->Name() : "(none)";
    }
};

// Boxes that must not be hit lie over Back, so a point on them has to fall through to it. At (650,
// 650) A and B overlap and the later sibling B wins. InGroup is shut off by its parent's
// CanvasGroup, but Rejoined, at x 400 to 450, ignores parent groups and is hit.
TEST_F(UiEventSystemTest, HitTestFindsTheTopmostLiveRaycastTarget) {
    json low = Canvas("Low", {
        Box("Back", 0, 0, 1000, 1000, {{{"type", "Graphic"}}}, {Box("Child", 100, 100, 200, 200, {{{"type", "Image"}}})}),
        Box("A", 500, 500, 200, 200, {{{"type", "Graphic"}}}),
        Box("B", 600, 600, 200, 200, {{{"type", "Graphic"}}}),
        Box("Hidden", 0, 0, 50, 50, {{{"type", "Graphic"}}}),
        Box("Disabled", 60, 0, 50, 50, {{{"type", "Graphic"}, {"enabled", false}}}),
        Box("NoRaycast", 120, 0, 50, 50, {{{"type", "Text"}, {"raycastTarget", false}}}),
        Box("Group", 300, 0, 200, 100, {{{"type", "CanvasGroup"}, {"blocksRaycasts", false}}, {{"type", "Graphic"}}},
            {Box("InGroup", 0, 0, 50, 50, {{{"type", "Graphic"}}}),
             Box("Rejoined", 100, 0, 50, 50,
                 {{{"type", "CanvasGroup"}, {"ignoreParentGroups", true}}, {{"type", "Graphic"}}})}),
    });
    // Index 3 is the box "Hidden". Adding or moving a box ahead of it would deactivate a different
    // one.
    low["children"][3]["active"] = false;
    // Listed first, yet on top: sortingOrder wins over the order canvases are made in.
    json high = Canvas("High", {Box("Overlay", 900, 900, 200, 200, {{{"type", "Graphic"}}})}, 5);
    // Overlaps Back at (960, 50) with no sorting order given, so the canvas listed later has to
    // win.
    json later = Canvas("Later", {Box("Tie", 950, 0, 100, 100, {{{"type", "Graphic"}}})});
    ASSERT_TRUE(LoadScene({{"objects", {high, low, later}}}));
    Step();

    struct Case {
        Vector2 point;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{150, 150}, "Child"},     {{50, 500}, "Back"},       {{650, 650}, "B"},
        {{550, 550}, "A"},         {{20, 20}, "Back"},        {{70, 20}, "Back"},
        {{130, 20}, "Back"},       {{310, 10}, "Back"},       {{410, 10}, "Rejoined"},
        {{950, 950}, "Overlay"},   {{960, 50}, "Tie"},        {{1800, 1000}, "(none)"},
        {{1000, 500}, "(none)"},  // right edges are outside
    };
    for (auto& c : cases) EXPECT_EQ(HitName(c.point), c.expected) << c.point.x << "," << c.point.y;

    // The full list runs from front to back and includes the parent under the child.
    Strings all;
    for (auto& o : EventSystem::Current().RaycastAll({150, 150})) all.push_back(o->Name());
    EXPECT_EQ(all, (Strings{"Child", "Back"}));
}

struct Gesture {
    const char* what;
    std::vector<Vector2> moves;  // one frame each, after the press at (100, 100)
    bool cancel;
    std::vector<std::string> expected;
};

// A covers x 0 to 200 and B 400 to 600. A move to x = 500 therefore leaves A, which still gets the
// drag and the up but no click, while B gets nothing. Coming back to x = 150 earns the click
// again, sent between Up and EndDrag. A canceled touch gives Up without Click.
TEST_F(UiEventSystemTest, DragAndUpStayWithThePressedObjectAndClickNeedsReleaseOverIt) {
    const std::vector<Gesture> gestures = {
        {"tap", {}, false, {"A.Down(0)", "A.Up(0)", "A.Click(0)"}},
        {"held still", {{100, 100}, {100, 100}}, false, {"A.Down(0)", "A.Up(0)", "A.Click(0)"}},
        {"dragged off onto B", {{500, 100}}, false, {"A.Down(0)", "A.BeginDrag(0)", "A.Drag(0)", "A.Up(0)", "A.EndDrag(0)"}},
        {"dragged off and back",
         {{500, 100}, {150, 100}},
         false,
         {"A.Down(0)", "A.BeginDrag(0)", "A.Drag(0)", "A.Drag(0)", "A.Up(0)", "A.Click(0)", "A.EndDrag(0)"}},
        {"canceled", {}, true, {"A.Down(0)", "A.Up(0)"}},
    };
    for (auto& g : gestures) {
        SCOPED_TRACE(g.what);
        Restart();
        LoadPair();
        // Cleared just before the press, so the trace holds this gesture alone.
        Trace().clear();
        In().TouchDown(0, {100, 100});
        Step();
        for (Vector2 p : g.moves) {
            In().TouchMove(0, p);
            Step();
        }
        g.cancel ? In().TouchCancel(0) : In().TouchUp(0);
        Step();
        EXPECT_EQ(Trace(), g.expected);
    }
    // The last gesture's drags carried their movement.
    Restart();
    LoadPair();
    In().TouchDown(0, {100, 100});
    Step();
    In().TouchMove(0, {500, 120});
    Step();
    // The last event is the Drag. Its delta is (500 - 100, 120 - 100), the press position stays
    // where the finger went down, and pointerCurrent names B although the event went to A.
    const auto& drag = FindComponent<PointerProbe>("Canvas/A")->events.back();
    EXPECT_EQ(drag.delta, (Vector2{400, 20}));
    EXPECT_EQ(drag.pressPosition, (Vector2{100, 100}));
    EXPECT_EQ(drag.pointerCurrent.Get(), Find("Canvas/B"));
}

// Icon has no handler of its own, so a tap on it goes up to Panel. Inner has a probe, so it takes
// the tap and Panel hears nothing of it.
TEST_F(UiEventSystemTest, PressGoesToTheNearestHandlerAboveTheHitWidget) {
    json icon = Box("Icon", 10, 10, 50, 50, {{{"type", "Image"}}});
    json inner = Box("Inner", 100, 0, 50, 50, Probe());
    ASSERT_TRUE(LoadScene({{"objects", {Canvas("Canvas", {Box("Panel", 0, 0, 300, 300, Probe(), {icon, inner})})}}}));
    Step();
    Tap({20, 20});
    Tap({120, 10});
    EXPECT_EQ(Trace(), (Strings{"Panel.Down(0)", "Panel.Up(0)", "Panel.Click(0)", "Inner.Down(0)", "Inner.Up(0)",
                                "Inner.Click(0)"}));
}

TEST_F(UiEventSystemTest, FailingHandlerIsLoggedAndThePointerCarriesOn) {
    ExpectFailure("missing reference: probe target [in Canvas/A#PointerProbe OnPointerDown]");
    LoadPair();
    // The probe throws on the press, yet Up and Click must still follow, so the failure may not
    // drop the pressed object.
    FindComponent<PointerProbe>("Canvas/A")->failOnDown = true;
    Tap({100, 100});
    EXPECT_TRUE(log.Contains("probe target", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Canvas/A#PointerProbe OnPointerDown"));
    EXPECT_EQ(Trace(), (Strings{"A.Down(0)", "A.Up(0)", "A.Click(0)"}));
}

TEST_F(UiEventSystemTest, TwoFingersWorkTwoWidgetsAtOnce) {
    LoadPair();
    In().TouchDown(0, {100, 100});
    In().TouchDown(1, {500, 100});
    Step();
    // One finger moves while the other lifts in the same frame. Events come out grouped by
    // pointer, and each finger keeps its own press.
    In().TouchMove(0, {120, 100});
    In().TouchUp(1);
    Step();
    In().TouchUp(0);
    Step();
    EXPECT_EQ(Trace(), (Strings{"A.Down(0)", "B.Down(1)", "A.BeginDrag(0)", "A.Drag(0)", "B.Up(1)", "B.Click(1)",
                                "A.Up(0)", "A.Click(0)", "A.EndDrag(0)"}));
}

// The left button arrives as pointer -1, apart from the finger ids used in the other tests. A move
// of 10 units on each axis is enough to start a drag, and releasing over B still clicks.
TEST_F(UiEventSystemTest, RealMouseIsAPointerWhileNoFingerIsDown) {
    LoadPair();
    In().MouseMove({450, 50});
    In().MouseDown(0);
    Step();
    In().MouseMove({460, 60});
    Step();
    In().MouseUp(0);
    Step();
    EXPECT_EQ(Trace(), (Strings{"B.Down(-1)", "B.BeginDrag(-1)", "B.Drag(-1)", "B.Up(-1)", "B.Click(-1)", "B.EndDrag(-1)"}));
}

TEST_F(UiEventSystemTest, PointerOverUiFollowsFingersAndMouse) {
    LoadPair();
    In().TouchDown(4, {100, 100});
    // x = 300 lies in the gap between A and B, so finger 5 is down but over nothing. Id 6 was
    // never pressed and reads as false as well.
    In().TouchDown(5, {300, 100});
    Step();
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI(4));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(5));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(6));
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI()) << "the mouse follows finger 4";
    // ASSERT ends the test on a null pointer, before the next line would dereference it.
    ASSERT_NE(EventSystem::Current().Pointer(4), nullptr);
    EXPECT_EQ(EventSystem::Current().Pointer(4)->pointerPress.Get(), Find("Canvas/A"));
}

}  // namespace
