/*
 * Scripted events are queued, the engine is stepped, and the answers of the static Input queries
 * are compared with what that frame should show. Events queued before a step take effect in it, or
 * in a later one when two changes to the same finger cannot share a frame. Table-driven tests run
 * their rows in one engine, so a row starts from the touches and keys the rows before it left;
 * only the key-axis test restarts between rows. Ended, Canceled, key-down and key-up states last a
 * single frame, so they must be checked before the next step.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

using Script = std::function<void(ScriptedInput&)>;

class InputTest : public EngineFixture {
protected:
    ScriptedInput& In() { return Input::Script(); }
    // Scripts one frame, then runs it.
    void Frame(const Script& script) {
        // A null script stands for a frame without events. The check is needed because calling an
        // empty std::function throws std::bad_function_call.
        if (script) script(In());
        Step();
    }
};

// Turns a phase into text so that a failed comparison prints a word and not a number. The table is
// indexed by the enumerator's value, so its order must match TouchPhase and only values 0 to 4 may
// be passed.
std::string PhaseName(TouchPhase p) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(p)];
}

// --- touches -----------------------------------------------------------------------------

struct TouchFrame {
    Script script;
    // With 0 here the remaining fields are not compared, so such rows leave them at their
    // defaults.
    int count;
    // Expected state of the first touch, when there is one.
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};
    // Movement since the previous frame, not since the finger landed.
    Vector2 delta{};
};

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
    // One finger's life, then a second landing with the same id. In the fourth row the finger
    // starts at (130, 90) and ends at (150, 95), so the delta is (20, 5), whatever points it
    // passed in between. Ended and Canceled touches are still listed for one frame, and the row
    // after each expects none.
    const std::vector<TouchFrame> frames = {
        {[](auto& in) { in.TouchDown(3, {100, 100}); }, 1, TouchPhase::Began, {100, 100}, {0, 0}},
        {nullptr, 1, TouchPhase::Stationary, {100, 100}, {0, 0}},
        {[](auto& in) { in.TouchMove(3, {130, 90}); }, 1, TouchPhase::Moved, {130, 90}, {30, -10}},
        // Several moves in one frame add up to one.
        {[](auto& in) { in.TouchMove(3, {140, 90}), in.TouchMove(3, {150, 95}); }, 1, TouchPhase::Moved, {150, 95}, {20, 5}},
        {nullptr, 1, TouchPhase::Stationary, {150, 95}, {0, 0}},
        {[](auto& in) { in.TouchUp(3); }, 1, TouchPhase::Ended, {150, 95}, {0, 0}},
        {nullptr, 0},
        {[](auto& in) { in.TouchDown(3, {10, 10}); }, 1, TouchPhase::Began, {10, 10}, {0, 0}},
        {[](auto& in) { in.TouchCancel(3); }, 1, TouchPhase::Canceled, {10, 10}, {0, 0}},
        {nullptr, 0},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        Frame(frames[i].script);
        // Must be an ASSERT: with fewer touches than expected, GetTouch(0) below would throw
        // instead of reporting the mismatch.
        ASSERT_EQ(Input::TouchCount(), frames[i].count);
        if (frames[i].count == 0) continue;
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(PhaseName(t.phase), PhaseName(frames[i].phase));
        EXPECT_EQ(t.position, frames[i].position);
        EXPECT_EQ(t.deltaPosition, frames[i].delta);
    }
}

TEST_F(InputTest, ChangesTooFastForOneFrameSpreadOverTheNextFramesInOrder) {
    // A tap, then a key press: the tap's up has to wait a frame, and the key waits behind it.
    In().Tap(0, {50, 50});
    // Space clashes with nothing, yet it may not overtake the tap's up that was queued before it.
    // The three steps therefore show down, then up with Space, then the second down at (60, 60).
    In().KeyDown(KeyCode::Space);
    In().TouchDown(0, {60, 60});  // the same finger again at once
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // The finger's new down could not share a frame with its own up, so it comes one frame after
    // Ended, as a fresh Began.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{60, 60}));
}

TEST_F(InputTest, FingersAreListedInTheOrderTheyWentDown) {
    // The higher id lands first, so a list sorted by id would fail the comparison below.
    Frame([](auto& in) { in.TouchDown(7, {1, 1}), in.TouchDown(2, {2, 2}); });
    Frame([](auto& in) { in.TouchUp(7), in.TouchDown(5, {3, 3}); });
    std::vector<std::pair<int, TouchPhase>> seen;
    for (int i = 0; i < Input::TouchCount(); ++i) seen.emplace_back(Input::GetTouch(i).fingerId, Input::GetTouch(i).phase);
    EXPECT_EQ(seen, (std::vector<std::pair<int, TouchPhase>>{
                        {7, TouchPhase::Ended}, {2, TouchPhase::Stationary}, {5, TouchPhase::Began}}));
    // Finger 7 has had its Ended frame and drops out, which moves finger 2 from index 1 to index
    // 0. An index is good for one frame; fingerId is what identifies a finger across frames.
    Step();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, BadTouchIndexThrowsAndBadScriptsWarn) {
    Frame([](auto& in) { in.TouchDown(1, {5, 5}); });
    EXPECT_THROW(Input::GetTouch(1), IndexOutOfRangeError);
    EXPECT_THROW(Input::GetTouch(-1), IndexOutOfRangeError);
    // Both events are refused with a warning and change nothing: finger 9 never landed, and finger
    // 1 is still down, so its second down neither restarts the touch nor moves it from (5, 5).
    Frame([](auto& in) { in.TouchMove(9, {1, 1}), in.TouchDown(1, {6, 6}); });
    EXPECT_TRUE(log.Contains("finger 9 is not down", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("finger 1 is already down", LogLevel::Warning));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{5, 5}));
}

// --- the mouse follows the first finger ----------------------------------------------------

struct MouseFrame {
    const char* what;
    Script script;
    Vector2 position;
    // State of button 0: held lasts as long as the finger is down, while down and up are true for
    // the frame of the change alone.
    bool held, down, up;
};

TEST_F(InputTest, MouseFollowsTheFirstFingerOnly) {
    // Finger 0 drives the pointer while finger 1 is ignored. After finger 0 lifts, the pointer
    // stays at (120, 210) although finger 1 is still down and moving; it takes a new landing,
    // finger 2, to drive it again.
    const std::vector<MouseFrame> frames = {
        {"first finger lands", [](auto& in) { in.TouchDown(0, {100, 200}), in.TouchDown(1, {900, 200}); },
         {100, 200}, true, true, false},
        {"first finger moves", [](auto& in) { in.TouchMove(0, {120, 210}); }, {120, 210}, true, false, false},
        {"second finger moves", [](auto& in) { in.TouchMove(1, {950, 250}); }, {120, 210}, true, false, false},
        {"first finger lifts", [](auto& in) { in.TouchUp(0); }, {120, 210}, false, false, true},
        {"a finger already down does not take over", [](auto& in) { in.TouchMove(1, {960, 260}); }, {120, 210},
         false, false, false},
        {"the next finger to land does", [](auto& in) { in.TouchDown(2, {300, 300}); }, {300, 300}, true, true,
         false},
    };
    for (auto& f : frames) {
        SCOPED_TRACE(f.what);
        Frame(f.script);
        EXPECT_EQ(Input::MousePosition(), f.position);
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
    }
}

TEST_F(InputTest, RealMouseStopsTouchesFromMovingIt) {
    Frame([](auto& in) { in.MouseMove({10, 10}), in.MouseDown(1); });
    // The mouse has already been used, so this touch may neither move the pointer to (500, 500)
    // nor press button 0. Button 1 stays held because it has had no up event yet.
    Frame([](auto& in) { in.TouchDown(0, {500, 500}); });
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 10}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    Frame([](auto& in) { in.MouseUp(1); });
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

// --- keys and axes -----------------------------------------------------------------------

TEST_F(InputTest, KeyDownHeldAndUpLastOneFrameEach) {
    struct Row {
        Script script;
        bool down, held, up;
    };
    // A repeated KeyDown on a held key gives no second down edge. In the frame of the release,
    // held is already false while up is true.
    const std::vector<Row> rows = {
        {[](auto& in) { in.KeyDown(KeyCode::E); }, true, true, false},
        {nullptr, false, true, false},
        {[](auto& in) { in.KeyDown(KeyCode::E); }, false, true, false},  // already held
        {[](auto& in) { in.KeyUp(KeyCode::E); }, false, false, true},
        {nullptr, false, false, false},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        Frame(rows[i].script);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::E), rows[i].down);
        EXPECT_EQ(Input::GetKey(KeyCode::E), rows[i].held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::E), rows[i].up);
        // A key that was never pressed must stay untouched by the events of E.
        EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    }
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    // Whatever KeyName writes, KeyFromName must read back as the same key; an unknown name gives
    // nullopt, not an exception.
    for (KeyCode k : {KeyCode::A, KeyCode::Z, KeyCode::Alpha0, KeyCode::Space, KeyCode::LeftShift, KeyCode::F12})
        EXPECT_EQ(KeyFromName(KeyName(k)), std::optional<KeyCode>(k)) << KeyName(k);
    EXPECT_EQ(KeyFromName("NoSuchKey"), std::nullopt);
}

TEST_F(InputTest, KeyAxesReadTheirKeys) {
    struct Row {
        std::vector<KeyCode> keys;
        float horizontal, vertical;
    };
    const std::vector<Row> rows = {
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::W, KeyCode::RightArrow}, 1, 1},
        {{KeyCode::DownArrow}, 0, -1},
    };
    for (auto& row : rows) {
        // The rows never release their keys, so without a restart a later row would still hold
        // those of the earlier ones.
        Restart();
        for (KeyCode k : row.keys) In().KeyDown(k);
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), row.horizontal) << row.keys.size();
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), row.vertical) << row.keys.size();
    }
}

TEST_F(InputTest, SmoothedAxisEasesTowardTheKeysAndSnapsOnReversal) {
    Frame([](auto& in) { in.KeyDown(KeyCode::D); });
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f * kDt, 1e-6f);
    Step(19);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // 3 units a second: full after 20 frames
    // Release and opposite press arrive in the same frame. The value does not ease down from 1: it
    // drops to 0 and takes one step of 3 * kDt towards -1, while the raw axis is at -1 at once.
    Frame([](auto& in) { in.KeyUp(KeyCode::D), in.KeyDown(KeyCode::A); });
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f * kDt, 1e-6f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputTest, MouseAxesAreThisFramesMovementTimesTheSensitivity) {
    Frame([](auto& in) { in.TouchDown(0, {400, 400}); });
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a landing finger has not moved yet";
    // The finger moves by (50, -20) and the axes read 5 and -2, so the sensitivity before
    // SetMouseSensitivity is 0.1. Raw and smoothed mouse axes are scaled alike.
    Frame([](auto& in) { in.TouchMove(0, {450, 380}); });
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -2.0f);
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    InputSystem::Current().SetMouseSensitivity(1.0f);
    // This move only sets the starting point. The next one goes from x = 100 to 130, which at
    // sensitivity 1 reads as 30.
    Frame([](auto& in) { in.MouseMove({100, 100}); });
    Frame([](auto& in) { in.MouseMove({130, 100}); });
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30.0f);
    EXPECT_THROW(Input::GetAxis("Jump"), EngineError);
}

}  // namespace
