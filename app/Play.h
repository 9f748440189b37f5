#pragma once
// A play: the list of input actions the runner performs on the game, read from a JSON file.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace app {

enum class ActionKind {
    Tap,
    Drag,
    Joystick,
    Release,
    Look,
    Key,
    Wait,
    WaitLog,
    WaitScene,
    ExpectText,
    WaitUntil,
    WalkTo,
    LookAt,
    AimAt,
    Checkpoint,
    Restart
};

// What a waitUntil waits for.
enum class Condition { Step, Active, Inactive, Text, Log, Note };

struct PlayAction {
    ActionKind kind = ActionKind::Wait;
    // Widget path, log text, scene name, screen text, checkpoint name, or the object a walkTo,
    // lookAt or aimAt goes for (empty when a walkTo goes for `point`).
    std::string target;
    engine::Vector2 from, to;  // drag: offsets from the widget's centre (screen points with no widget)
    engine::Vector2 vector;    // joystick direction, look delta
    engine::Vector3 point;     // walkTo a point
    engine::KeyCode key = engine::KeyCode::None;
    double seconds = 0;  // how long the action lasts, or the timeout of a wait
    bool hold = false;   // joystick: the finger stays down when the action ends
    // walkTo: metres from the goal that count as there; lookAt and aimAt: degrees off it.
    float within = 0;
    Condition condition = Condition::Step;
    int step = 0;  // waitUntil a chapter step
    // walkTo, lookAt, aimAt: the stick and the look panel; empty finds the ones on the screen.
    std::string stick, look;
    // drag: the world object a world object is dragged onto, both seen through the main camera.
    std::string onto;
    // The file and number of an action spliced in from an included play ("parts/a.json: action 4");
    // empty for the run's own play, whose numbers are the run's.
    std::string source;

    // "tap Canvas/Menu/Continue", "waitScene MainScene"...: how failures name the action.
    std::string Describe() const;
};

// A play file that cannot be read; the message names the file and the action.
class PlayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "1.5 s": how plays print a duration.
std::string SecondsText(double s);
// "1.5": how plays print a number.
std::string Number(double v);

// An entry {"include": "file"} (relative to the play's folder) splices that play's actions in its
// place; a play may not include itself through any chain, nor nest more than a few deep.
struct Play {
    std::string name;  // the file it came from, for messages
    std::vector<PlayAction> actions;
    // A services script the game runs on at every boot of the play, named by a first entry
    // {"services": "file"} (relative to the play's folder); empty for none. Only the play that is
    // run names one: an included play naming one is refused.
    std::filesystem::path services;
    // Caught failures the play provokes on purpose, named by entries {"expectFailure": "text"}
    // before the first action: each is a fragment of the failure's line. The play fails on any
    // other caught failure, and when one of these never comes. An included play's entries join
    // these: the stretch that provokes a failure declares it.
    std::vector<std::string> expectedFailures;

    static Play Load(const std::filesystem::path& file);
    // The services script, read as every content file is (comments allowed, nesting limited)
    // and checked field by field; PlayError naming the play, the script and the field.
    nlohmann::json ReadServices() const;
    // `name` stands for the file in messages, and its folder is where included plays are found.
    static Play Parse(const nlohmann::json& doc, const std::string& name);
    static Play ParseText(const std::string& text, const std::string& name);
};

}  // namespace app
