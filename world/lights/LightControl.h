#pragma once
// A lamp: its light object and the lit or unlit material of its shade.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/render/Material.h"

namespace engine {
class Renderer;
}

namespace game {

class LightControl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<LightControl>& t);

    void TurnOn();
    // Silent, unlike TurnOn.
    void TurnOff();

    engine::Ref<engine::Renderer> meshRenderer;
    engine::MaterialPtr materialTurnOn;
    engine::MaterialPtr materialTurnOff;
    engine::Ref<engine::Object> Light;
};

}  // namespace game
