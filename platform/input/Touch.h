#pragma once
// One finger on the screen as the game sees it in a frame.
#include "platform/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, (0,0) bottom-left
    Vector2 deltaPosition;  // movement since the previous frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
