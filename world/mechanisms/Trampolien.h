#pragma once
// A trampoline that throws the player to a landing point with a jump tween, controls off in the
// air.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace game {

class Player;

class Trampolien : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Trampolien>& t);

    // Ignored while a jump is under way.
    void PlayerJump();
    // Gives control back unless the player died in the air.
    void Landing();

    engine::Ref<engine::Transform> targetTrans;
    engine::Ease easeType = engine::Ease::OutQuad;
    int duration = 1;  // whole seconds
    float jumpheight = 1;
    engine::Ref<Player> player;

private:
    engine::TweenHandle jump_;
};

}  // namespace game
