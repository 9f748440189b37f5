/*
 * Runs plays given as JSON text through the parser and through the whole runner, and judges them
 * by the error text, exit code, stop reason and log. PlayProbe sits in the test scene and turns
 * what the input did to keys, joystick and look panel into log lines. RunPlay registers that type,
 * writes the play to a temporary folder, runs it and returns the result with its log;
 * ExpectInOrder, Occurrences and LastLine then search the log. Registration has to come before the
 * run, because the scene holds the probe. Exit codes are 0 for a run that ended well or hit its
 * limit, 1 for a failed play and 2 for a stop before the boot.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Play.h"
#include "app/Runner.h"
#include "core/controls/CameraInputHandle.h"
#include "platform/Application.h"
#include "platform/EngineError.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/input/Input.h"
#include "platform/services/PhoneServices.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// Reports what the play's input did to the widgets, so tests read it from the story log.
class PlayProbe : public engine::Behaviour {
public:
    // The strings are the names under which the four references can be set from outside, so
    // renaming one here breaks content that uses it.
    static void Describe(engine::TypeBuilder<PlayProbe>& t) {
        t.Field("stick", &PlayProbe::stick)
            .Field("look", &PlayProbe::look)
            .Field("banner", &PlayProbe::banner)
            .Field("pair", &PlayProbe::pair);
    }

    // OnUpdate follows stick and look without a check, so a scene with a probe has to set both.
    // banner is needed only when T is pressed and pair only on E.
    engine::Ref<engine::Object> stick, look, banner, pair;

    // Each key triggers one small effect for a test to look for; the joystick and the look panel
    // are then compared with the frame before. The private fields carry that earlier state between
    // calls.
    void OnUpdate() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
            engine::Log::Debug("probe: key Space down");
            // The reset comes before the count below in the same frame, so the frame of the press
            // counts as 1 and a tap reports "1 frames".
            spaceFrames_ = 0;
        }
        if (engine::Input::GetKey(engine::KeyCode::Space)) ++spaceFrames_;
        if (engine::Input::GetKeyUp(engine::KeyCode::Space))
            engine::Log::Debug("probe: key Space up after " + std::to_string(spaceFrames_) + " frames");
        // Adds to the stored value instead of writing a constant, so a second press after a
        // restart gives 2 only if the data folder was kept.
        if (engine::Input::GetKeyDown(engine::KeyCode::P)) engine::Prefs::SetInt("probe", engine::Prefs::GetInt("probe") + 1);
        if (engine::Input::GetKeyDown(engine::KeyCode::T)) banner->GetComponent<engine::Text>()->SetText("Changed");
        // A service call, a preference write and a call again, all in one frame.
        if (engine::Input::GetKeyDown(engine::KeyCode::O)) {
            // The order here is what the test checks: call, write, call, delete. A log that
            // gathered calls and writes separately would print the third call before the write.
            engine::PhoneServices::Current().Record().Add("probe.first");
            engine::Prefs::SetInt("second", 1);
            engine::PhoneServices::Current().Record().Add("probe.third");
            engine::Prefs::DeleteKey("second");
        }
        // Two texts shown in one frame, the lower one on the screen first.
        if (engine::Input::GetKeyDown(engine::KeyCode::E)) {
            // Activation runs against the screen order deliberately: the log has to list One
            // before Two, which shows that texts are sorted by place and not by the moment they
            // appeared.
            pair->Children()[1]->SetActive(true);
            pair->Children()[0]->SetActive(true);
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::U)) engine::Application::OpenURL("market://details?id=probe");
        // A fault in game code, which the failure boundary catches.
        if (engine::Input::GetKeyDown(engine::KeyCode::F))
            throw engine::MissingReferenceError("missing reference: the probe's target is unset");

        auto joystick = stick->GetComponent<engine::Joystick>();
        // Held now but not in the previous frame means the press has just begun, so the line is
        // printed once per hold.
        if (joystick->IsHeld() && !held_) engine::Log::Debug("probe: stick held");
        // Uses the direction stored in the previous frame, the last one with the finger down; by
        // now the stick is no longer held.
        if (!joystick->IsHeld() && held_) engine::Log::Debug("probe: stick released from " + Format(lastDirection_));
        // Both values are stored after the comparisons above; moved before them, no change would
        // ever be seen.
        held_ = joystick->IsHeld();
        lastDirection_ = joystick->Direction();

        auto panel = look->GetComponent<game::CameraInputHandle>();
        // The panel's output is added up over frames because a look is spread over several of
        // them, and a single frame's share says little about the whole.
        lookSum_ += panel->PlayerJoystickOutputVector();
        if (panel->_isPlayerTouchingPanel) touching_ = true;
        // True only in the first frame after a touch ends. The report then clears the flag and the
        // sum, so the next look starts from zero.
        if (touching_ && !panel->_isPlayerTouchingPanel) {
            engine::Log::Debug(std::string("probe: looked x") + Sign(lookSum_.x) + " y" + Sign(lookSum_.y));
            touching_ = false;
            lookSum_ = {};
        }
    }

private:
    // Two decimals hide small rounding differences, so tests can compare text: half way right is
    // always "(0.50, 0.00)". Output longer than the buffer is cut by snprintf.
    static std::string Format(engine::Vector2 v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
        return buf;
    }
    // Values within 0.0001 of zero count as zero, so rounding noise on the axis that was not moved
    // still prints "=0": 0.00005 gives "=0", 0.3 gives ">0".
    static const char* Sign(float v) { return v > 1e-4f ? ">0" : v < -1e-4f ? "<0" : "=0"; }

    // Frames the Space key has been down since its last press.
    int spaceFrames_ = 0;
    // The state seen in the previous frame, kept to notice when a hold or a touch begins and ends.
    bool held_ = false, touching_ = false;
    engine::Vector2 lastDirection_, lookSum_;
};

struct Outcome {
    app::RunResult result;
    std::string log;
};

// Each call boots a new game from the play scenes with its own play file. No data folder is set
// here, so the runner chooses one. The play's path in the log is replaced by PLAY so that two runs
// can be compared.
Outcome RunPlay(const std::string& playJson, uint64_t seed = 1) {
    app::RegisterAllTypes();
    // Runs again on every call in the same process, so registering the same type repeatedly has to
    // remain allowed.
    engine::Registry::Global().RegisterComponent<PlayProbe, engine::Behaviour>("PlayProbe");
    TempDir dir;
    const auto file = dir.Path() / "play.json";
    std::ofstream(file) << playJson;
    app::RunOptions o;
    o.content = GAME_TEST_DATA "/plays";
    o.play = file;
    o.seed = seed;
    // These are seconds of game time, and a test may also rely on the cap: a play that waits 100 s
    // is stopped by it.
    o.seconds = 60;  // a play that hangs cannot hang the test
    std::ostringstream out;
    // Braces evaluate their parts from left to right, so the run has finished before the log is
    // read. With parentheses the order would be open and the log could be empty.
    Outcome r{app::Run(o, out), out.str()};
    // The play's file name changes from run to run.
    for (size_t at; (at = r.log.find(file.string())) != std::string::npos;) r.log.replace(at, file.string().size(), "PLAY");
    return r;
}

// Checks that `lines` appear in the log in this order.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        // The search starts where the last match ended, so the same line listed twice needs two
        // occurrences; other lines may stand in between.
        size_t found = log.find(line, at);
        // The assertion leaves only this helper, not the calling test, which goes on with its next
        // statement.
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        at = found + line.size();
    }
}

// Moves on by one character after each match, so overlapping matches would count too.
size_t Occurrences(const std::string& log, const std::string& text) {
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

// Works on text alone, with no game booted. Each row breaks one rule, and the message has to name
// the place and the fault, often with what would have been accepted.
TEST(PlayParseTest, BrokenPlaysNameTheFileTheActionAndTheFault) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Actions are numbered from 1. The direction [1, 1] is refused because its length is about
    // 1.41, although each part is within 1. "None" is refused like a misspelt key, and a hold
    // given as 1 is not taken for true. Misspelt keys have to be reported and not skipped, since
    // the action would otherwise run with a default in place of the value meant.
    const Case cases[] = {
        {R"({"tap": "A"})", "p.json: a play is a list of actions"},
        {R"([{"tap": "A"},)", "p.json: not valid JSON"},
        {R"([{"tap": "A"}, 3])", "p.json: action 2: an action is an object"},
        {R"([{"tap": "A"}, {}])", "p.json: action 2: no action (one of tap, drag,"},
        {R"([{"tap": "A", "wait": 1}])", "p.json: action 1: both \"tap\" and \"wait\""},
        {R"([{"tap": "A", "seconds": 1}])", "action 1: unknown key \"seconds\" (tap takes: tap)"},
        {R"([{"key": "Space", "sconds": 1}])", "action 1: unknown key \"sconds\" (key takes: key, seconds)"},
        {R"([{"tap": ""}])", "action 1: \"tap\" must be a non-empty string"},
        {R"([{"tap": 4}])", "action 1: \"tap\" must be a non-empty string"},
        {R"([{"key": "Spcae"}])", "action 1: \"Spcae\" is not a key name"},
        {R"([{"key": "None"}])", "action 1: \"None\" is not a key name"},
        {R"([{"wait": -1}])", "action 1: \"wait\" must be a number of seconds, 0 or more"},
        {R"([{"key": "A", "seconds": "2"}])", "action 1: \"seconds\" must be a number of seconds"},
        {R"([{"waitScene": "S", "timeout": -2}])", "action 1: \"timeout\" must be a number of seconds"},
        {R"([{"drag": "A", "to": [1, 2]}])", "action 1: \"from\" is missing"},
        {R"([{"drag": "A", "from": [1], "to": [1, 2]}])", "action 1: \"from\" must be [x, y]"},
        {R"([{"drag": 3, "from": [0, 0], "to": [1, 2]}])", "action 1: \"drag\" must be a widget path"},
        {R"([{"drag": "", "onto": "B"}])", "action 1: \"drag\" with \"onto\" must name a world object"},
        {R"([{"drag": "A", "onto": "B", "from": [0, 0]}])", "\"drag\" with \"onto\" takes no \"from\" or \"to\""},
        {R"([{"drag": "A", "onto": ""}])", "action 1: \"onto\" must be a non-empty object path"},
        {R"([{"joystick": "J", "direction": [1, 1]}])", "action 1: \"direction\" must be at most 1 long"},
        {R"([{"look": "L"}])", "action 1: \"delta\" is missing"},
        {R"([{"restart": false}])", "action 1: \"restart\" must be true"},
        {R"([{"joystick": "J", "direction": [0, 1], "hold": 1}])", "action 1: \"hold\" must be true or false"},
        {R"([{"joystick": "J", "direction": [0, 1], "hold": true, "seconds": 2}])", "a held joystick stays down until a release"},
        {R"([{"walkTo": [1, 2]}])", "action 1: \"walkTo\" must be an object path or a point [x, y, z]"},
        {R"([{"walkTo": "Key", "within": 0}])", "action 1: \"within\" must be a number above 0"},
        {R"([{"walkTo": "Key", "seconds": 3}])", "unknown key \"seconds\" (walkTo takes: walkTo, look, stick, timeout, within)"},
        {R"([{"aimAt": "Key", "within": 1}])", "unknown key \"within\" (aimAt takes: aimAt, look, timeout)"},
        {R"([{"lookAt": ""}])", "action 1: \"lookAt\" must be a non-empty string"},
        {R"([{"waitUntil": {}}])", "\"waitUntil\" takes one condition, such as {\"step\": 2} (one of step, active, inactive, text, log, note)"},
        {R"([{"waitUntil": {"step": 1, "text": "A"}}])", "\"waitUntil\" takes one condition"},
        {R"([{"waitUntil": {"steps": 1}}])", "action 1: unknown condition \"steps\""},
        {R"([{"waitUntil": {"step": 1.5}}])", "action 1: \"step\" must be a step number"},
        {R"([{"waitUntil": {"active": 3}}])", "action 1: \"active\" must be a non-empty string"},
        {R"([{"checkpoint": 3}])", "action 1: \"checkpoint\" must be a non-empty string"},
        {R"([{"expectFailure": ""}])", "action 1: {\"expectFailure\": \"text\"} names a fragment of a failure"},
        {R"([{"expectFailure": "x", "wait": 1}])", "action 1: {\"expectFailure\": \"text\"} names a fragment"},
        {R"([{"wait": 1}, {"expectFailure": "x"}])", "action 2: \"expectFailure\" entries come before the first action"},
        {R"([{"expectFailure": "x"}, {"services": "s.json"}])", "action 2: \"services\" may only be the first entry"},
    };
    for (const Case& c : cases) {
        try {
            app::Play::ParseText(c.json, "p.json");
            // Records the failure and carries on, so one accepted row does not hide the rows after
            // it.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const app::PlayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.json << "\n -> " << e.what();
        }
    }
}

// Pins the text that Describe gives, which failure messages in the log also quote, and the values
// an action takes when the play leaves them out.
TEST(PlayParseTest, DefaultsAndDescriptions) {
    const app::Play p = app::Play::ParseText(
        R"([{"tap": "Canvas/Go"}, {"waitScene": "Main"}, {"joystick": "J", "direction": [0, 1]},
            {"key": "Escape", "seconds": 2}, {"expectText": "Sound", "timeout": 4}, {"drag": "", "from": [1, 2], "to": [3, 4]},
            {"walkTo": [1, 0.5, -2]}, {"walkTo": "KeyB"}, {"lookAt": "Pit"}, {"aimAt": "Reader"},
            {"waitUntil": {"step": 3}}, {"waitUntil": {"inactive": "KeyA"}}, {"waitUntil": {"log": "done"}},
            {"checkpoint": "door"}, {"release": "J"}, {"waitUntil": {"note": "Piano/Lane0"}}])",
        "p.json");
    // Has to stop the test on a mismatch, because the lines below index up to 15.
    ASSERT_EQ(p.actions.size(), 16u);
    EXPECT_EQ(p.actions[0].Describe(), "tap Canvas/Go");
    EXPECT_EQ(p.actions[1].Describe(), "waitScene Main");
    // For actions that wait, seconds holds the timeout: 30 when none is given for waitScene. For a
    // key or joystick the same field is how long it is held, as in the 1 and the 2 below.
    EXPECT_DOUBLE_EQ(p.actions[1].seconds, 30);
    EXPECT_DOUBLE_EQ(p.actions[2].seconds, 1);
    EXPECT_EQ(p.actions[3].Describe(), "key Escape");
    EXPECT_DOUBLE_EQ(p.actions[3].seconds, 2);
    EXPECT_EQ(p.actions[4].Describe(), "expectText \"Sound\"");
    // The 4 comes from the "timeout" key, which lands in the same field as a "seconds" key does.
    EXPECT_DOUBLE_EQ(p.actions[4].seconds, 4);
    // An empty widget path means that the points are screen positions, so there is no name to
    // print.
    EXPECT_EQ(p.actions[5].Describe(), "drag on the screen");
    EXPECT_EQ(p.actions[6].Describe(), "walkTo (1, 0.5, -2)");
    // The distance at which a walk counts as arrived differs from the tolerance of lookAt below,
    // which is 2, and so do the time limits, 30 against 5.
    EXPECT_FLOAT_EQ(p.actions[6].within, 0.5f);
    EXPECT_DOUBLE_EQ(p.actions[6].seconds, 30);
    EXPECT_EQ(p.actions[7].Describe(), "walkTo KeyB");
    EXPECT_EQ(p.actions[8].Describe(), "lookAt Pit");
    EXPECT_FLOAT_EQ(p.actions[8].within, 2);
    EXPECT_DOUBLE_EQ(p.actions[8].seconds, 5);
    EXPECT_EQ(p.actions[9].Describe(), "aimAt Reader");
    EXPECT_EQ(p.actions[10].Describe(), "waitUntil step 3");
    EXPECT_EQ(p.actions[11].Describe(), "waitUntil KeyA inactive");
    EXPECT_EQ(p.actions[12].Describe(), "waitUntil log \"done\"");
    EXPECT_EQ(p.actions[13].Describe(), "checkpoint door");
    EXPECT_EQ(p.actions[14].Describe(), "release J");
    EXPECT_EQ(p.actions[15].Describe(), "waitUntil Piano/Lane0 note in its window");
}

// Checks the way from the play through the input to the widgets: the lines come from the probe or
// the game reacting, not just from the play announcing its action.
TEST(PlayTest, EachActionReachesTheGameThroughInput) {
    struct Case {
        const char* name;
        const char* play;
        std::vector<std::string> lines;
    };
    // The stick sits at (260, 240), 200 wide: a finger 50 px right of its centre is half way out.
    const Case cases[] = {
        {"tap shows a banner", R"([{"tap": "Canvas/Show"}])", {"play: action 1: tap Canvas/Show", "screen: \"Hello\" (Canvas/Banner)"}},
        {"tap changes scene", R"([{"tap": "Canvas/Next"}, {"waitScene": "Second"}, {"expectText": "Welcome"}])",
         {"demo: loading scene Second", "scene: Second loaded", "play: action 3", "play: finished"}},
        {"drag on a widget", R"([{"drag": "Canvas/Stick", "from": [0, 0], "to": [50, 0], "seconds": 0.2}])",
         {"probe: stick held", "probe: stick released from (0.50, 0.00)"}},
        {"drag in screen points", R"([{"drag": "", "from": [260, 240], "to": [260, 190]}])",
         {"probe: stick held", "probe: stick released from (0.00, -0.50)"}},
        {"joystick", R"([{"joystick": "Canvas/Stick", "direction": [0, 1], "seconds": 0.5}])",
         {"probe: stick held", "probe: stick released from (0.00, 1.00)"}},
        {"joystick part way", R"([{"joystick": "Canvas/Stick", "direction": [-0.5, 0.25]}])",
         {"probe: stick held", "probe: stick released from (-0.50, 0.25)"}},
        {"look", R"([{"look": "Canvas/Look", "delta": [200, 0]}])", {"probe: looked x>0 y=0"}},
        {"look down", R"([{"look": "Canvas/Look", "delta": [0, -120], "seconds": 0.1}])", {"probe: looked x=0 y<0"}},
        {"key held", R"([{"key": "Space", "seconds": 0.5}])", {"probe: key Space down", "probe: key Space up after 30 frames"}},
        {"key pressed", R"([{"key": "Space"}])", {"probe: key Space down", "probe: key Space up after 1 frames"}},
        {"waitLog sees lines from before it began",
         R"([{"wait": 1}, {"waitLog": "demo: announce", "timeout": 0}])", {"demo: announce", "play: finished"}},
        {"a preference write", R"([{"key": "P"}, {"key": "P"}])", {"prefs: probe = 1", "prefs: probe = 2"}},
        {"a store link opens in the phone's store", R"([{"key": "U"}])", {"services: store.open(market://details?id=probe)"}},
        {"restart keeps the data folder",
         R"P([{"key": "P"}, {"wait": 0.1}, {"restart": true}, {"waitLog": "prefs: probe = 1 (kept)", "timeout": 0}, {"key": "P"}])P",
         {"prefs: probe = 1", "restart 1 with the same data folder", "scene: PlayRoom loaded", "prefs: probe = 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome r = RunPlay(c.play);
        EXPECT_EQ(r.result.exitCode, 0) << r.log;
        // Separates a play that ran to its end from one cut off by the time limit, which also
        // returns 0.
        EXPECT_EQ(r.result.stopReason, "the play ended");
        ExpectInOrder(r.log, c.lines);
    }
}

TEST(PlayTest, WaitRunsGameTimeThenTheRunSettlesAndEnds) {
    Outcome r = RunPlay(R"([{"wait": 2}])");
    EXPECT_EQ(r.result.exitCode, 0);
    // The tolerance of 0.02 s is a little more than one frame at 60 a second.
    EXPECT_NEAR(r.result.seconds, 3.0, 0.02) << "two seconds of wait, one of settling";
}

TEST(PlayTest, ALimitStopsAPlayUnderWayWithoutFailingIt) {
    // Longer than the 60 s limit that RunPlay sets, so the limit has to end it.
    Outcome r = RunPlay(R"([{"wait": 100}])");
    EXPECT_EQ(r.result.exitCode, 0);
    EXPECT_EQ(r.result.stopReason, "time limit");
    EXPECT_NE(r.log.find("the run stopped during action 1 of the play"), std::string::npos) << r.log;
}

TEST(PlayTest, ScreenTextsArePrintedWhenTheyAppearOrChangeNotEveryFrame) {
    // The half second after the tap leaves the banner up for many frames, so a text printed every
    // frame would show up as more than one "Hello".
    Outcome r = RunPlay(R"([{"tap": "Canvas/Show"}, {"wait": 0.5}, {"key": "T"}, {"wait": 0.5}])");
    ASSERT_EQ(r.result.exitCode, 0) << r.log;
    EXPECT_EQ(Occurrences(r.log, "screen: \"Hello\""), 1u) << r.log;
    ExpectInOrder(r.log, {"screen: \"Hello\"", "screen: \"Changed\" (Canvas/Banner)"});
    // expectText is held to the same rule: a play that expects this text times out.
    EXPECT_EQ(Occurrences(r.log, "Invisible"), 0u) << "a text faded to nothing is not on the screen";
}

TEST(PlayTest, AFramesTextsComeInScreenOrderThenItsCallsAndWritesAsTheyHappened) {
    // E shows the two texts and O then makes the calls and writes.
    Outcome r = RunPlay(R"([{"key": "E"}, {"key": "O"}, {"wait": 0.2}])");
    ASSERT_EQ(r.result.exitCode, 0) << r.log;
    ExpectInOrder(r.log, {"screen: \"One\" (Canvas/Pair/One)", "screen: \"Two\" (Canvas/Pair/Two)",
                          "services: probe.first()", "prefs: second = 1", "services: probe.third()", "prefs: second deleted"});
}

// Covers both kinds of failure: waits that run out of time, and input that cannot reach its
// target. Each has to give the action's number, its description and the reason.
TEST(PlayTest, AFailedStepEndsTheRunWithACodeAndTheReason) {
    struct Case {
        const char* play;
        const char* message;
    };
    // "Hell" does not match the "Hello" text, so expectText compares whole texts. In the covered
    // tap the second action is never reached, because the tap itself fails. In the last row the
    // game quits in the Second scene before the 10 s are over, which counts as a failure although
    // nothing timed out.
    const Case cases[] = {
        {R"([{"wait": 0.1}, {"waitScene": "Nope", "timeout": 0.5}])",
         "play failed at action 2 (waitScene Nope): timed out after 0.5 s"},
        {R"([{"waitLog": "never said", "timeout": 0.2}])", "play failed at action 1 (waitLog \"never said\"): timed out after 0.2 s"},
        {R"([{"expectText": "Invisible", "timeout": 0.2}])", "(expectText \"Invisible\"): timed out after 0.2 s"},
        {R"([{"expectText": "Hell", "timeout": 0.2}])", "(expectText \"Hell\"): timed out"},
        {R"([{"tap": "Canvas/Under"}, {"expectText": "Hello", "timeout": 0.5}])",
         "play failed at action 1 (tap Canvas/Under): Canvas/Under is covered by Canvas/Over"},
        {R"([{"tap": "Canvas/Nope"}])", "play failed at action 1 (tap Canvas/Nope): no widget at that path"},
        {R"([{"tap": "Canvas/Hidden"}])", "(tap Canvas/Hidden): the widget is not active"},
        {R"([{"tap": "Probe"}])", "(tap Probe): the object has no RectTransform"},
        {R"([{"joystick": "Canvas/Show", "direction": [1, 0]}])", "(joystick Canvas/Show): the object has no Joystick"},
        {R"([{"tap": "Canvas/Next"}, {"waitScene": "Second"}, {"wait": 10}])", "play failed at action 3 (wait 10 s): the game quit"},
    };
    for (const Case& c : cases) {
        Outcome r = RunPlay(c.play);
        EXPECT_EQ(r.result.exitCode, 1) << c.play;
        EXPECT_EQ(r.result.stopReason, "the play failed");
        // The leading newline requires the message to start a line of its own.
        EXPECT_NE(r.log.find("\ngame: play failed at action "), std::string::npos) << r.log;
        EXPECT_NE(r.log.find(c.message), std::string::npos) << r.log;
    }
}

// Takes a copy because it strips the trailing newlines, which would otherwise make the last line
// empty.
std::string LastLine(std::string log) {
    while (!log.empty() && log.back() == '\n') log.pop_back();
    return log.substr(log.rfind('\n') + 1);  // no newline: npos + 1 is the start
}

// A caught failure ends the play in the frame it came, unless the play declares it; a declared
// one that never comes fails the play at its end.
TEST(PlayTest, ACaughtFailureEndsThePlayAtOnceUnlessItIsExpected) {
    struct Case {
        const char* play;
        int exitCode;
        const char* lastLine;  // a fragment of it; nullptr for a play that ended well
    };
    // The rows are an undeclared failure, a declared one that comes, a declared one that never
    // comes, and one that comes but does not match the declared fragment. The last still fails on
    // the real failure, not on the missing one.
    const Case cases[] = {
        {R"([{"key": "F"}, {"wait": 5}])", 1,
         "caught failure: missing reference: the probe's target is unset [in Probe#PlayProbe OnUpdate]"},
        {R"([{"expectFailure": "the probe's target"}, {"key": "F"}, {"wait": 0.2}])", 0, nullptr},
        {R"([{"expectFailure": "the probe's target"}, {"wait": 0.2}])", 1,
         "game: play failed: the expected failure \"the probe's target\" never came"},
        {R"([{"expectFailure": "some other failure"}, {"key": "F"}, {"wait": 5}])", 1,
         "caught failure: missing reference: the probe's target is unset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        Outcome r = RunPlay(c.play);
        EXPECT_EQ(r.result.exitCode, c.exitCode) << r.log;
        // A play that ended well has no failure line to look for, and the null pointer must not
        // reach find.
        if (!c.lastLine) continue;
        EXPECT_NE(LastLine(r.log).find(c.lastLine), std::string::npos) << r.log;
        EXPECT_EQ(r.result.stopReason, "the play failed");
        // The undeclared failures come long before their 5 s wait is over, so a run that went on
        // to the end would exceed this bound.
        EXPECT_LT(r.result.seconds, 2) << "ended at once, not after the wait";
    }
    // The same play once more, to check the form of the two log lines: the closing one gives a
    // time below one second, hence "0.".
    Outcome r = RunPlay(R"([{"key": "F"}, {"wait": 5}])");
    EXPECT_NE(LastLine(r.log).find("game: play failed at 0."), std::string::npos) << "the play's time\n" << r.log;
    EXPECT_NE(r.log.find("failure: missing reference: the probe's target is unset"), std::string::npos)
        << "the failure's own line carries its mark\n" << r.log;
}

// The content as an author might slip: MainScene's settings panel loses a reference its
// scene manager uses when the scene starts.
TEST(PlayTest, AMissingReferenceFailsTheDefaultPlayWhereItHappens) {
    TempDir dir;
    const auto copy = dir.Path() / "content";
    // Works on a full copy, so the edit below never touches the real content.
    std::filesystem::copy(GAME_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    const auto scene = copy / "scenes" / "MainScene.json";
    std::stringstream text;
    text << std::ifstream(scene).rdbuf();
    std::string json = text.str();
    // The trailing comma belongs to the text removed, which keeps the JSON valid. The match is
    // exact, so a change of spacing or path in the scene file needs the same change here.
    const std::string field = "\"iconCheckSound\": \"Canvas/Setting/Sound/Tick\",";
    const size_t at = json.find(field);
    // Without this stop, erase would get npos as its position and throw, hiding the plain reason
    // that the field was not found.
    ASSERT_NE(at, std::string::npos);
    json.erase(at, field.size());
    std::ofstream(scene, std::ios::trunc) << json;

    // No play is set, so the runner uses its default one.
    app::RunOptions o;
    o.content = copy;
    o.dataDir = dir.Path() / "data";
    o.seconds = 120;
    std::ostringstream out;
    const app::RunResult r = app::Run(o, out);
    EXPECT_EQ(r.exitCode, 1);
    // At once, in the frame the scene started, whatever action the play was on.
    const std::string last = LastLine(out.str());
    // The time depends on the content and the default play, so a change to what happens before
    // MainScene starts moves it. The action's number is left out of the check on purpose, and the
    // end of the line is tested separately.
    EXPECT_TRUE(last.starts_with("game: play failed at 12.05 s during action ")) << out.str();
    EXPECT_TRUE(last.ends_with(": caught failure: missing reference: the target is unset [in Manager#MainSceneManager OnStart]"))
        << out.str();
}

// The content itself is usable, so the play file is the only reason to stop. The error has to come
// out as exit code 2 and a log line, not as an exception.
TEST(PlayTest, ABrokenPlayFileStopsTheBootAndNamesIt) {
    app::RunOptions o;
    o.content = GAME_TEST_DATA "/plays";
    o.play = GAME_TEST_DATA "/plays/missing.json";
    std::ostringstream out;
    EXPECT_EQ(app::Run(o, out).exitCode, 2);
    EXPECT_NE(out.str().find("missing.json: cannot be read"), std::string::npos) << out.str();
}

// Mixes stick, look, saved data, a tap, a restart and a change of scene, so a result that varies
// in one of them shows up as a difference. Both runs use the default seed of 1.
TEST(PlayTest, SameContentPlayAndSeedGiveTheSameLog) {
    const char* play = R"([{"joystick": "Canvas/Stick", "direction": [0.6, 0.8], "seconds": 0.3},
        {"look": "Canvas/Look", "delta": [40, 10]}, {"key": "P"}, {"tap": "Canvas/Show"},
        {"restart": true}, {"tap": "Canvas/Next"}, {"waitScene": "Second"}])";
    // Cuts at the first newline and keeps everything from there on. A log without a newline would
    // make substr throw.
    auto body = [](const std::string& log) { return log.substr(log.find('\n')); };  // the first line names the data folder
    const std::string first = RunPlay(play).log;
    // The two runs have different temporary folders; the logs can be equal only because RunPlay
    // has already replaced the play's path.
    EXPECT_EQ(body(first), body(RunPlay(play).log));
}

}  // namespace
