#pragma once
// A stand for an element stone: on success it shows the stone and, after a pause, changes its look.
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/render/Material.h"
#include "world/locks/Lock.h"

namespace engine {
class Renderer;
}

namespace game {

class ElementalMonument : public Lock {
public:
    static void Describe(engine::TypeBuilder<ElementalMonument>& t);

    void Success() override;

    engine::Ref<engine::Object> stone;
    engine::Ref<engine::Renderer> meshRenderer;
    engine::MaterialPtr materialSuccess;

private:
    engine::Routine ChangeMaterial();
};

}  // namespace game
