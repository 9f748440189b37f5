#pragma once
// Text placed in the world (a keypad's display), as state: its string, colour and whether it
// shows. Nothing is drawn.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Color.h"

namespace engine {

class TextMesh : public Behaviour {
public:
    static void Describe(TypeBuilder<TextMesh>& t);

    std::string text;
    Color color = Color::White();
};

}  // namespace engine
