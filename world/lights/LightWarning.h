#pragma once
// An alarm lamp: its animation flashes it while the alarm is on; the end of the alarm leaves its
// light white whatever colour the animation gave it.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/render/Material.h"

namespace engine {
class Animator;
class Light;
class Renderer;
}  // namespace engine

namespace game {

class ObjectSfx;

class LightWarning : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<LightWarning>& t);

    void Warning();
    // Plays even when the sound's object was switched off in the scene.
    void SfxWarning();
    void FinishWarning();

    engine::Ref<engine::Animator> animator;
    engine::MaterialPtr materialWarning;
    engine::MaterialPtr materialBase;
    engine::Ref<engine::Renderer> meshRenderer;
    engine::Ref<ObjectSfx> objectSfx;
    engine::Ref<engine::Light> light;
};

}  // namespace game
