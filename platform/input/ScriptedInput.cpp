/*
 * Turns hand-written input calls into InputEvent records in a first-in, first-out queue, which
 * Poll hands over in one go. The calls all end in Push, which leaves fields that a kind does not
 * use at their defaults. Events are not checked here: an up without a down is queued as it is.
 */
#include "platform/input/ScriptedInput.h"

namespace engine {

// For touches id is the finger, for mouse buttons the button; key events pass 0 and use key
// instead.
void ScriptedInput::Push(InputEventKind kind, int id, Vector2 position, KeyCode key) {
    queue_.push_back(InputEvent{kind, id, position, key});
}

void ScriptedInput::TouchDown(int fingerId, Vector2 position) { Push(InputEventKind::TouchDown, fingerId, position); }
void ScriptedInput::TouchMove(int fingerId, Vector2 position) { Push(InputEventKind::TouchMove, fingerId, position); }
void ScriptedInput::TouchUp(int fingerId) { Push(InputEventKind::TouchUp, fingerId); }
void ScriptedInput::TouchCancel(int fingerId) { Push(InputEventKind::TouchCancel, fingerId); }

void ScriptedInput::Tap(int fingerId, Vector2 position) {
    TouchDown(fingerId, position);
    TouchUp(fingerId);
}

void ScriptedInput::MouseMove(Vector2 position) { Push(InputEventKind::MouseMove, 0, position); }
void ScriptedInput::MouseDown(int button) { Push(InputEventKind::MouseDown, button); }
void ScriptedInput::MouseUp(int button) { Push(InputEventKind::MouseUp, button); }

void ScriptedInput::KeyDown(KeyCode key) { Push(InputEventKind::KeyDown, 0, {}, key); }
void ScriptedInput::KeyUp(KeyCode key) { Push(InputEventKind::KeyUp, 0, {}, key); }

// Appends, since out may already hold other events, and empties the queue so that no event is
// delivered twice.
void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

}  // namespace engine
