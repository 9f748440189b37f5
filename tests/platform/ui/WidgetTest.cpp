/*
 * Loads buttons, an event trigger, sliders and a toggle from scene JSON, touches them and checks
 * what their events call. Bindings written in the content point at a Recorder on the Player object
 * or at a PointerProbe, and the effects are read back from the shared trace or from the probe.
 * Calls filters the trace by a piece of text, which keeps unrelated entries out of the comparison.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "UiFixture.h"

using namespace engine;
using ui_test::json;
using ui_test::PointerProbe;

namespace {

class UiWidgetTest : public ui_test::UiFixture {
protected:
    // Trace entries of the Recorder named Player that mention `fragment`.
    static std::vector<std::string> Calls(const std::string& fragment) {
        std::vector<std::string> out;
        for (auto& t : Trace())
            if (t.find(fragment) != std::string::npos) out.push_back(t);
        return out;
    }
    static json Player() { return {{"name", "Player"}, {"components", {{{"type", "Recorder"}}}}}; }
};

// A button at (100, 100, 200, 80) with a label, inside a panel, clicking Player#Recorder.Ping.
TEST_F(UiWidgetTest, ButtonClickRunsItsContentBindingOnlyWhenInteractable) {
    // Positions are screen pixels; the button spans 100 to 300 across and 100 to 180 up. (110,
    // 110) lies on the Label child, yet the click counts for the button, while a release at (600,
    // 600) is off the button and gives no click.
    struct Case {
        const char* what;
        std::function<void(Object& panel, Object& button)> setup;
        Vector2 press, release;
        int pings;
    };
    const std::vector<Case> cases = {
        {"tap", nullptr, {150, 120}, {150, 120}, 1},
        {"tap on the label", nullptr, {110, 110}, {110, 110}, 1},
        {"released outside", nullptr, {150, 120}, {600, 600}, 0},
        {"not interactable", [](Object&, Object& b) { b.GetComponent<Button>()->interactable = false; }, {150, 120},
         {150, 120}, 0},
        {"locked by a canvas group", [](Object& p, Object&) { p.GetComponent<CanvasGroup>()->interactable = false; },
         {150, 120}, {150, 120}, 0},
        {"switched off", [](Object&, Object& b) { b.GetComponent<Button>()->SetEnabled(false); }, {150, 120},
         {150, 120}, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        json button = Box("Jump", 100, 100, 200, 80,
                          {{{"type", "Image"}, {"sprite", "jump"}},
                           {{"type", "Button"}, {"onClick", {{{"target", "Player#Recorder"}, {"method", "Ping"}}}}}},
                          {Box("Label", 0, 0, 50, 50, {{{"type", "Text"}, {"text", "Jump"}}})});
        json panel = Box("Panel", 0, 0, 1920, 1080, {{{"type", "CanvasGroup"}}}, {button});
        ASSERT_TRUE(LoadScene({{"objects", {Player(), Canvas("Canvas", {panel})}}}));
        Step();
        // setup changes the loaded scene. nullptr makes an empty std::function, which has to be
        // tested first because calling it throws.
        if (c.setup) c.setup(*Find("Canvas/Panel"), *Find("Canvas/Panel/Jump"));
        // Drops whatever loading and the first frame recorded, so only the touch counts.
        Trace().clear();
        In().TouchDown(0, c.press);
        Step();
        // TouchUp takes no position, so the finger has to be moved first to be released elsewhere.
        if (c.release != c.press) {
            In().TouchMove(0, c.release);
            Step();
        }
        In().TouchUp(0);
        Step();
        EXPECT_EQ(Calls("Ping").size(), static_cast<size_t>(c.pings));
    }
}

TEST_F(UiWidgetTest, EventTriggerReportsPressAndReleaseForHoldButtons) {
    json sprint = Box("Sprint", 0, 0, 100, 100,
                      {{{"type", "Graphic"}},
                       {{"type", "EventTrigger"},
                        {"pointerDown", {{{"target", "Player#Recorder"}, {"method", "SetFlag"}, {"arg", true}}}},
                        {"pointerUp", {{{"target", "Player#Recorder"}, {"method", "SetFlag"}, {"arg", false}}}}}});
    ASSERT_TRUE(LoadScene({{"objects", {Player(), Canvas("Canvas", {sprint})}}}));
    Step();
    In().TouchDown(2, {50, 50});
    Step();
    EXPECT_EQ(Calls("SetFlag"), std::vector<std::string>{"Player.SetFlag(true)"});
    In().TouchMove(2, {500, 500});  // sliding off keeps the hold until the finger lifts
    Step(3);
    EXPECT_EQ(Calls("SetFlag").size(), 1u);
    // The finger lifts at (500, 500), outside the widget, and the release still goes to the object
    // that took the press.
    In().TouchUp(2);
    Step();
    EXPECT_EQ(Calls("SetFlag"), (std::vector<std::string>{"Player.SetFlag(true)", "Player.SetFlag(false)"}));
}

// A slider track at (100, 100, 400, 20) over 0..10 with a fill bar.
struct SliderCase {
    const char* what;
    bool wholeNumbers;
    const char* direction;
    float pressX, dragX;
    float afterPress, afterDrag;
};

TEST_F(UiWidgetTest, SliderFollowsThePressAndTheDragWithinItsRange) {
    // The track runs from x = 100 to 500, so a press at 200 is 100/400 of the range 0..10, or 2.5,
    // and 7.5 when counted from the right. With whole numbers, 215 gives 2.875 and rounds to 3,
    // and 262 gives 4.05 and rounds to 4.
    const std::vector<SliderCase> cases = {
        {"plain", false, "LeftToRight", 200, 400, 2.5f, 7.5f},
        {"dragged past the end", false, "LeftToRight", 200, 900, 2.5f, 10},
        {"dragged past the start", false, "LeftToRight", 450, 20, 8.75f, 0},
        {"whole numbers", true, "LeftToRight", 215, 262, 3, 4},
        {"right to left", false, "RightToLeft", 200, 400, 7.5f, 2.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        json slider = Box("Volume", 100, 100, 400, 20,
                          {{{"type", "Graphic"}},
                           {{"type", "Slider"},
                            {"maxValue", 10},
                            {"value", 5},
                            {"wholeNumbers", c.wholeNumbers},
                            {"direction", c.direction},
                            {"fillRect", "Canvas/Volume/Fill"},
                            {"onValueChanged", {{{"target", "Canvas/Volume#PointerProbe"}, {"method", "SetLevel"}}}}},
                           {{"type", "PointerProbe"}}},
                          {Box("Fill", 0, 0, 0, 0)});
        ASSERT_TRUE(LoadScene({{"objects", {Canvas("Canvas", {slider})}}}));
        Step();
        auto* s = FindComponent<Slider>("Canvas/Volume");
        std::vector<float> heard;
        s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
        In().TouchDown(0, {c.pressX, 110});
        Step();
        EXPECT_FLOAT_EQ(s->Value(), c.afterPress);
        In().TouchMove(0, {c.dragX, 300});  // off the track: the drag still steers it
        Step();
        In().TouchUp(0);
        Step();
        EXPECT_FLOAT_EQ(s->Value(), c.afterDrag);
        // The value starts at 5, where no case lands, so the press and the drag each change it
        // once; lifting the finger adds no third call.
        EXPECT_EQ(heard.size(), 2u);
        EXPECT_FLOAT_EQ(heard.front(), c.afterPress);
        // The listener was added after loading, so equal lists also show that the starting value
        // from the content was not announced.
        EXPECT_EQ(FindComponent<PointerProbe>("Canvas/Volume")->levels, heard) << "content binding and listener agree";
        const float t = s->NormalizedValue();
        // From left to right, the right edge of the fill follows the value; from right to left,
        // that edge stays at the end of the track.
        EXPECT_FLOAT_EQ(FindComponent<RectTransform>("Canvas/Volume/Fill")->anchorMax.x,
                        c.direction[0] == 'L' ? t : 1.0f);
    }
}

TEST_F(UiWidgetTest, SliderChangesOnlyNotifyWhenTheValueMoves) {
    json slider = Box("S", 0, 0, 100, 10, {{{"type", "Graphic"}}, {{"type", "Slider"}, {"value", 3}}});
    ASSERT_TRUE(LoadScene({{"objects", {Canvas("Canvas", {slider})}}}));
    auto* s = FindComponent<Slider>("Canvas/S");
    EXPECT_EQ(s->Value(), 1.0f) << "content values are clamped to the range";
    int calls = 0;
    s->onValueChanged.AddListener([&](float) { ++calls; });
    // None of these three calls notifies: 1.5 is clamped to the current 1, the second sets 0.2
    // silently, and the third sets the value it already has.
    s->SetValue(1.5f);
    s->SetValueWithoutNotify(0.2f);
    s->SetValue(0.2f);
    EXPECT_EQ(calls, 0);
    s->interactable = false;
    // On an interactable slider this tap would set 0.5, halfway along the track.
    Tap({50, 5});
    EXPECT_EQ(s->Value(), 0.2f);
}

TEST_F(UiWidgetTest, ValueEventBindingThatCannotTakeTheValueFailsTheLoad) {
    // The event passes a float while Say takes a string; the mismatch is found when the scene
    // loads, not when the slider first moves.
    json slider = Box("S", 0, 0, 100, 10,
                      {{{"type", "Slider"}, {"onValueChanged", {{{"target", "Player#Recorder"}, {"method", "Say"}}}}}});
    EXPECT_FALSE(LoadScene({{"objects", {Player(), Canvas("Canvas", {slider})}}}));
    EXPECT_TRUE(log.Contains("method \"Say\" takes a string"));
}

TEST_F(UiWidgetTest, ToggleFlipsOnClickAndShowsItsMark) {
    json toggle = Box("Sound", 0, 0, 100, 100,
                      {{{"type", "Graphic"}},
                       {{"type", "Toggle"},
                        {"graphic", "Canvas/Sound/Mark"},
                        {"onValueChanged", {{{"target", "Player#Recorder"}, {"method", "SetFlag"}}}}}},
                      {Box("Mark", 10, 10, 20, 20, {{{"type", "Image"}, {"raycastTarget", false}}})});
    ASSERT_TRUE(LoadScene({{"objects", {Player(), Canvas("Canvas", {toggle})}}}));
    Step();
    auto* mark = FindComponent<Graphic>("Canvas/Sound/Mark");
    // The content gives no start state, so this shows that a toggle starts switched on.
    EXPECT_TRUE(mark->Enabled());
    Tap({50, 50});
    EXPECT_FALSE(FindComponent<Toggle>("Canvas/Sound")->IsOn());
    EXPECT_FALSE(mark->Enabled());
    Tap({50, 50});
    // The trace is not cleared after loading, so this also shows that the initial state does not
    // call the binding.
    EXPECT_EQ(Calls("SetFlag"), (std::vector<std::string>{"Player.SetFlag(false)", "Player.SetFlag(true)"}));
}

}  // namespace
