/*
 * Takes control from the player, runs one jump tween and gives control back on landing. PlayerJump
 * keeps the tween handle in jump_ as the guard against a second jump, and the tween's completion
 * calls Landing, which relies on the player reference that PlayerJump filled in.
 */
#include "world/mechanisms/Trampolien.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/FieldTraits.h"
#include "platform/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

void Trampolien::Describe(engine::TypeBuilder<Trampolien>& t) {
    t.Field("targetTrans", &Trampolien::targetTrans)
        .Field("easeType", &Trampolien::easeType)
        .Field("duration", &Trampolien::duration)
        .Field("jumpheight", &Trampolien::jumpheight)
        .Field("player", &Trampolien::player)
        .Method("PlayerJump", &Trampolien::PlayerJump)
        .Method("Landing", &Trampolien::Landing);
}

void Trampolien::PlayerJump() {
    if (jump_.IsActive()) return;
    if (!player) player = Player::ins;
    // Read once at take-off, so the player lands here even if targetTrans moves during the jump.
    const engine::Vector3 landing = targetTrans->Position();
    AudioManager::ins->PLaySound(std::string(Constant::bounce));
    player->playerController->canControl = false;
    engine::Ref<Trampolien> self(this);
    jump_ = engine::Tweens::Jump(player->playerController->GetTransform(), landing, jumpheight, 1, static_cast<float>(duration))
                .SetEase(easeType)
                .OnComplete([self] {
                    if (self) self->Landing();
                });
}

void Trampolien::Landing() {
    // Only control depends on the player being alive; the landing sound plays either way.
    if (!player->isDie) player->playerController->canControl = true;
    AudioManager::ins->PLaySound(std::string(Constant::jump));
}

}  // namespace game
