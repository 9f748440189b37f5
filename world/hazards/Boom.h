#pragma once
// A sea mine: the first contact blows it up and kills the player; a spent mine kills no more.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Boom : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Boom>& t);

    void KillPlayer();

    engine::Ref<engine::ParticleSystem> fx;
    engine::Ref<engine::Object> model;

private:
    bool exploded_ = false;
};

}  // namespace game
