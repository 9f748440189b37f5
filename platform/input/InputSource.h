#pragma once
// Where raw input comes from: a source hands its events to the input system at the start of each
// frame, which turns them into that frame's touches, buttons and keys.
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace engine {

enum class InputEventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp };

struct InputEvent {
    InputEventKind kind = InputEventKind::MouseMove;
    int id = 0;         // finger id for touches, button (0 left, 1 right, 2 middle) for the mouse
    Vector2 position;   // touch down/move, mouse move
    KeyCode key = KeyCode::None;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the last call, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
