/*
 * Drives a joystick widget with scripted touches and checks its direction vector and the handle's
 * offset from the centre. Each test loads a one-stick scene with LoadStick, feeds touches through
 * In() and steps a frame before reading the result, because the scripted input is taken up during
 * Step. The cases cover clamping, dead zone and single-axis modes, then which finger owns the
 * stick, then steering from the press and the reset on disabling.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "UiFixture.h"

using namespace engine;
using ui_test::json;

namespace {

// The way the game's fixed stick works: the press itself already steers.
class PressSteersStick : public Joystick {
public:
    static void Describe(TypeBuilder<PressSteersStick>&) {}
    // Joystick::OnPointerDown alone leaves the direction at zero, so the same event is passed on
    // to OnDrag to steer at once.
    void OnPointerDown(PointerEventData& e) override {
        Joystick::OnPointerDown(e);
        OnDrag(e);
    }
};

class UiJoystickTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Registered with Joystick as its base, so scene JSON can name it and Stick() finds it as
        // a Joystick.
        Registry::Global().RegisterComponent<PressSteersStick, Joystick>("PressSteersStick");
    }

    // A 200×200 background at (100, 100): centre (200, 200), radius 100, with a centred handle.
    void LoadStick(json stick) {
        stick["background"] = "Canvas/Stick";
        stick["handle"] = "Canvas/Stick/Handle";
        json handle = {{"name", "Handle"},
                       {"components", {{{"type", "RectTransform"}, {"sizeDelta", {60, 60}}}, {{"type", "Image"}}}}};
        ASSERT_TRUE(LoadScene({{"objects", {Canvas("Canvas", {Box("Stick", 100, 100, 200, 200,
                                                                   {{{"type", "Image"}}, stick}, {handle})})}}}));
        Step();
    }
    Joystick& Stick() { return *FindComponent<Joystick>("Canvas/Stick"); }
    Vector2 HandleAt() { return FindComponent<RectTransform>("Canvas/Stick/Handle")->anchoredPosition; }
};

void ExpectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

// The reach is the radius of 100 times handleRange. direction is the offset over the reach, handle
// the offset in pixels: a finger at (250, 200) is 50 right of the centre, so handleRange 1 gives
// 0.5 and 50.
struct StickCase {
    const char* what;
    float handleRange, deadZone;
    const char* axis;
    Vector2 finger;
    Vector2 direction, handle;
};

TEST_F(UiJoystickTest, DirectionIsTheClampedOffsetOverTheReach) {
    const float d = 0.70710678f;
    // The single-axis cases show that the unused axis is dropped before clamping: (50, 100)
    // clamped first would give about 0.45 for x, not 0.5.
    const std::vector<StickCase> cases = {
        {"half way right", 1, 0, "Both", {250, 200}, {0.5f, 0}, {50, 0}},
        {"past the rim, clamped", 1, 0, "Both", {200, 400}, {0, 1}, {0, 100}},
        {"diagonal past the rim", 1, 0, "Both", {400, 400}, {d, d}, {100 * d, 100 * d}},
        {"diagonal inside", 1, 0, "Both", {150, 250}, {-0.5f, 0.5f}, {-50, 50}},
        {"double range", 2, 0, "Both", {300, 200}, {0.5f, 0}, {100, 0}},
        {"inside the dead zone", 1, 0.3f, "Both", {220, 210}, {0, 0}, {0, 0}},
        {"past the dead zone, not rescaled", 1, 0.3f, "Both", {250, 200}, {0.5f, 0}, {50, 0}},
        {"horizontal only", 1, 0, "Horizontal", {250, 300}, {0.5f, 0}, {50, 0}},
        {"vertical only", 1, 0, "Vertical", {250, 300}, {0, 1}, {0, 100}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        LoadStick({{"type", "Joystick"}, {"handleRange", c.handleRange}, {"deadZone", c.deadZone}, {"axisOptions", c.axis}});
        // A press at the exact centre has no offset, so the result comes from the move alone.
        In().TouchDown(0, {200, 200});
        Step();
        In().TouchMove(0, c.finger);
        Step();
        ExpectNear(Stick().Direction(), c.direction);
        EXPECT_FLOAT_EQ(Stick().Horizontal(), Stick().Direction().x);
        EXPECT_FLOAT_EQ(Stick().Vertical(), Stick().Direction().y);
        ExpectNear(HandleAt(), c.handle);
        In().TouchUp(0);
        Step();
        EXPECT_EQ(Stick().Direction(), Vector2{});
        EXPECT_EQ(HandleAt(), Vector2{});
    }
}

TEST_F(UiJoystickTest, OneFingerDrivesItAndOnlyThatFingerReleasesIt) {
    LoadStick({{"type", "Joystick"}});
    In().TouchDown(0, {250, 200});
    Step();
    EXPECT_EQ(Stick().Direction(), Vector2{}) << "the base stick moves on drag only";
    In().TouchMove(0, {200, 150});
    In().TouchDown(1, {200, 280});  // a second finger on the stick
    Step();
    // Finger 1 would give about (0.71, 0.71) here; the stick must keep finger 0's offset of (0,
    // -50), which is -0.5.
    In().TouchMove(1, {300, 300});
    Step();
    ExpectNear(Stick().Direction(), {0, -0.5f});
    In().TouchUp(1);
    Step();
    ExpectNear(Stick().Direction(), {0, -0.5f});
    In().TouchUp(0);
    Step();
    EXPECT_FALSE(Stick().IsHeld());
    EXPECT_EQ(Stick().Direction(), Vector2{});
}

TEST_F(UiJoystickTest, SubclassCanSteerFromThePressAndDisablingReleases) {
    LoadStick({{"type", "PressSteersStick"}});
    In().TouchDown(0, {200, 250});
    Step();
    ExpectNear(Stick().Direction(), {0, 0.5f});
    Stick().SetEnabled(false);
    // No Step comes between, so the reset has to happen inside SetEnabled, while finger 0 is still
    // down.
    EXPECT_EQ(Stick().Direction(), Vector2{});
    EXPECT_EQ(HandleAt(), Vector2{});
}

}  // namespace
