#pragma once
// Switches the scene's ambient light between its light and its dark colour.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Color.h"

namespace game {

class LightManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<LightManager>& t);

    void LightMode();
    void DarkMode();

    engine::Color colorLight = engine::Color::White();
    engine::Color colorDark = engine::Color::Black();
};

}  // namespace game
