#pragma once
// An alien that stands knocked about from the start and is knocked out by a punch, bound in
// scene data.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Animator;
}

namespace game {

class KnockOutAlien : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<KnockOutAlien>& t);

    void OnStart() override;
    void KnockOut();

    engine::Ref<engine::Animator> animator;
};

}  // namespace game
