#pragma once
// Input that tests and the runner write by hand. Calls queue events; they apply at the start of the
// next frame. An event that would change a touch, button or key a second time in one frame (a tap's
// up right after its down, say) waits for the following frame, with everything queued after it,
// so every press is seen for at least one frame.
#include <deque>

#include "platform/input/InputSource.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId);
    void TouchCancel(int fingerId);
    // Down now, up a frame later.
    void Tap(int fingerId, Vector2 position);

    void MouseMove(Vector2 position);
    void MouseDown(int button);
    void MouseUp(int button);

    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    size_t PendingCount() const { return queue_.size(); }
    void Clear() { queue_.clear(); }

    void Poll(std::vector<InputEvent>& out) override;

private:
    void Push(InputEventKind kind, int id, Vector2 position = {}, KeyCode key = KeyCode::None);

    std::deque<InputEvent> queue_;
};

}  // namespace engine
