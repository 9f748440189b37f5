#pragma once
// An axis-aligned rectangle in screen pixels: (x, y) is the bottom-left corner.
#include "platform/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The left and bottom edges are inside, the right and top ones are not, so widgets that touch
    // share no pixel.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // The point at (0..1, 0..1) across the rectangle.
    Vector2 PointAt(Vector2 normalized) const { return {x + width * normalized.x, y + height * normalized.y}; }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
