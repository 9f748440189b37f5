#pragma once
// What game code reads of this frame's input: touches, mouse, keys and the named axes. Every call
// reads the running engine's InputSystem; the state changes only at the start of a frame.
#include <string_view>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace engine {

class ScriptedInput;

class Input {
public:
    static int TouchCount();
    // In the order the fingers went down; throws IndexOutOfRangeError.
    static Touch GetTouch(int index);

    // Follows the first finger down unless a real mouse is in use.
    static Vector2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();

    // "Mouse X" / "Mouse Y": this frame's mouse (or first-finger) movement in pixels times the
    // sensitivity (0.1 by default: a 50-pixel drag in one frame reads 5). "Horizontal" / "Vertical":
    // -1..1 from A/D or the left/right arrows and S/W or down/up; GetAxis eases toward the keys
    // at 3 units a second, GetAxisRaw jumps. Any other name throws EngineError.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // The scripted source of the running engine (tests, the runner).
    static ScriptedInput& Script();
};

}  // namespace engine
