/*
 * Carries the player along a tweened path with control taken away for the ride. StartMove sets
 * isMove, hides the hands, levels the camera and starts the tween; FinishMove undoes the ride's
 * state, reached from the tween's completion or from OnUpdate when the player dies on the way.
 * isMove guards both ends: Select ignores a second use, and OnUpdate acts only during a ride.
 */
#include "world/items/Zipline.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/ObjectSfx.h"
#include "common/Constant.h"
#include "core/IUIManager.h"
#include "core/controls/CameraControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "core/player/PlayerItem.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/Tweens.h"

namespace game {

void Zipline::Describe(engine::TypeBuilder<Zipline>& t) {
    t.Field("sourcePath", &Zipline::sourcePath)
        .Field("objectSfx", &Zipline::objectSfx)
        .Method("StartMove", &Zipline::StartMove)
        .Method("FinishMove", &Zipline::FinishMove);
}

void Zipline::Select() {
    if (isMove) return;
    if (isPlaySound && !soundSuccess.empty()) AudioManager::ins->PLaySound(soundSuccess);
    success.Raise();
    StartMove();
}

void Zipline::StartMove() {
    const engine::TweenPath& path = *sourcePath;
    isMove = true;
    objectSfx->GetObject().SetActive(true);
    if (!player) player = Player::ins;
    player->IsControl(false);
    IUIManager::calls->OnControl(false);
    player->playerItem->handTransforms->GetObject().SetActive(false);
    PlayerController& body = *player->playerController;
    CameraControl& camera = *body.cameracontrol;
    // Both stored angles are cleared along with the rotation, so the camera's numbers and its
    // actual pose agree when control returns.
    camera.verticalAngle = 0;
    camera.horizontalAngle = 0;
    camera.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    // Zeroes the walking input of the animator, which would otherwise keep its last value through
    // the ride.
    body.animator->SetFloat(Constant::Forward, 0.0f);
    waypoints = path.waypoints;
    engine::PathOptions options;
    options.type = path.pathType;
    options.resolution = kPathResolution;
    options.lookAhead = kLookAhead;
    engine::Ref<Zipline> self(this);
    tween = engine::Tweens::Path(body.GetTransform(), waypoints, path.duration, options)
                .SetEase(path.ease)
                .OnComplete([self] {
                    if (self) self->FinishMove();
                });
}

void Zipline::OnUpdate() {
    if (!isMove || !player || !player->isDie) return;
    // The revive puts the player elsewhere: a ride still running would drag them back onto it.
    tween.Kill();
    // Called by hand because the ride was cut short; it also clears isMove, so this branch runs
    // once per death.
    FinishMove();
}

// Relies on player, which StartMove fills in, so it must not run before a first ride.
void Zipline::FinishMove() {
    isMove = false;
    objectSfx->GetObject().SetActive(false);
    player->playerItem->handTransforms->GetObject().SetActive(true);
    player->playerController->GetTransform().SetParent(nullptr, true);
    // A dead player gets the hands back but not control.
    if (!player->isDie) {
        player->IsControl(true);
        IUIManager::calls->OnControl(true);
    }
    AudioManager::ins->PLaySound(std::string(Constant::ziplinedrop));
}

}  // namespace game
