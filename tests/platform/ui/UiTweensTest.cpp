/*
 * Runs the tween shortcuts for interface components on one small bar and reads the animated
 * property back. The table test starts a one-second tween for each shortcut and samples it halfway
 * and after the end. The last test covers an easing that overshoots and a tween whose target is
 * destroyed. LoadBar gives known start values, so it runs again for each case.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Content.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "UiFixture.h"

using namespace engine;
using ui_test::json;

namespace {

class UiTweensTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        LoadBar();
    }
    void LoadBar() {
        json bar = Box("Bar", 0, 0, 100, 10,
                       {{{"type", "CanvasGroup"}, {"alpha", 1}},
                        {{"type", "Image"}, {"fillAmount", 0}, {"color", {1, 0, 0, 1}}}});
        ASSERT_TRUE(LoadScene({{"objects", {Canvas("Canvas", {bar})}}}));
        Step();
    }
    Object& Bar() { return *Find("Canvas/Bar"); }
};

// half lies midway between LoadBar's start value and end: the fill goes from 0 to 1 and alpha from
// 1 to 0, so both pass 0.5.
struct ShortcutCase {
    const char* what;
    // The lambdas spell out Tween& as their return type, because a deduced type would drop the
    // reference.
    std::function<Tween&(Object&)> start;
    std::function<float(Object&)> read;
    float half, end;
};

TEST_F(UiTweensTest, ShortcutsMoveTheirPropertyToTheEnd) {
    const std::vector<ShortcutCase> cases = {
        {"anchored position",
         [](Object& o) -> Tween& { return UiTweens::AnchoredPosition(*o.GetComponent<RectTransform>(), {200, 0}, 1); },
         [](Object& o) { return o.GetComponent<RectTransform>()->anchoredPosition.x; }, 100, 200},
        {"fill amount", [](Object& o) -> Tween& { return UiTweens::FillAmount(*o.GetComponent<Image>(), 1, 1); },
         [](Object& o) { return o.GetComponent<Image>()->fillAmount; }, 0.5f, 1},
        {"colour",
         [](Object& o) -> Tween& { return UiTweens::ChangeColor(*o.GetComponent<Image>(), {0, 0, 1, 1}, 1); },
         [](Object& o) { return o.GetComponent<Image>()->color.b; }, 0.5f, 1},
        {"graphic fade", [](Object& o) -> Tween& { return UiTweens::Fade(*o.GetComponent<Image>(), 0, 1); },
         [](Object& o) { return o.GetComponent<Image>()->color.a; }, 0.5f, 0},
        {"group fade", [](Object& o) -> Tween& { return UiTweens::Fade(*o.GetComponent<CanvasGroup>(), 0, 1); },
         [](Object& o) { return o.GetComponent<CanvasGroup>()->alpha; }, 0.5f, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        LoadBar();
        c.start(Bar()).SetEase(Ease::Linear);
        // Thirty steps are half of the second. The tolerance is 5% of the remaining way, which is
        // 5 pixels for the position, or about a frame and a half of movement.
        Step(30);
        EXPECT_NEAR(c.read(Bar()), c.half, std::abs(c.end - c.half) * 0.05f);
        Step(31);
        EXPECT_FLOAT_EQ(c.read(Bar()), c.end);
    }
}

TEST_F(UiTweensTest, FillStaysInRangeUnderOvershootAndTheTweenDiesWithItsImage) {
    // OutBack runs past the end value before it settles, so each frame is checked and not just the
    // last.
    UiTweens::FillAmount(*Bar().GetComponent<Image>(), 1, 1).SetEase(Ease::OutBack);
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_LE(Bar().GetComponent<Image>()->fillAmount, 1.0f);
    }
    TweenHandle fade = UiTweens::Fade(*Bar().GetComponent<CanvasGroup>(), 0, 1);
    // Five frames leave the one-second fade unfinished, so the handle turns false through the
    // destruction and not by completion.
    Step(5);
    Destroy(&Bar());
    Step(2);
    EXPECT_FALSE(fade);
    EXPECT_FALSE(log.Contains("missing reference"));
}

}  // namespace
