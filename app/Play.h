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

namespace app {

enum class ActionKind { Tap, Drag, Joystick, Look, Key, Wait, WaitLog, WaitScene, ExpectText, Restart };

struct PlayAction {
    ActionKind kind = ActionKind::Wait;
    std::string target;  // widget path, log text, scene name or screen text
    engine::Vector2 from, to;  // drag: offsets from the widget's centre (screen points with no widget)
    engine::Vector2 vector;    // joystick direction, look delta
    engine::KeyCode key = engine::KeyCode::None;
    double seconds = 0;  // how long the action lasts, or the timeout of a wait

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

struct Play {
    std::string name;  // the file it came from, for messages
    std::vector<PlayAction> actions;
    // A services script the game runs on at every boot of the play, named by a first entry
    // {"services": "file"} (relative to the play's folder); empty for none.
    std::filesystem::path services;

    static Play Load(const std::filesystem::path& file);
    // `name` stands for the file in messages.
    static Play Parse(const nlohmann::json& doc, const std::string& name);
    static Play ParseText(const std::string& text, const std::string& name);
};

}  // namespace app
