/*
 * Drives a leader along a path with a tween while the platform chases it frame by frame.
 * MoveToPath starts the outward pass, its completion calls TurnBack, and the return pass ends by
 * putting both transforms back at the pose saved in OnStart. The state pass_ says which leg is
 * under way, isMove switches the chase on, and canTurnBack remembers the first of the two requests
 * that a return needs.
 */
#include "world/mechanisms/PlatformMovePath.h"

#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void PlatformMovePath::Describe(engine::TypeBuilder<PlatformMovePath>& t) {
    t.Field("groundTrans", &PlatformMovePath::groundTrans)
        .Field("pathTrans", &PlatformMovePath::pathTrans)
        .Field("delay", &PlatformMovePath::delay)
        .Field("duration", &PlatformMovePath::duration)
        .Field("easeType", &PlatformMovePath::easeType)
        .Field("pathType", &PlatformMovePath::pathType)
        .Field("lookAhead", &PlatformMovePath::lookAhead)
        .Field("waypoints", &PlatformMovePath::waypoints)
        .Field("waypointTurnBacks", &PlatformMovePath::waypointTurnBacks)
        .Method("MoveToPath", &PlatformMovePath::MoveToPath)
        .Method("TurnBack", &PlatformMovePath::TurnBack);
}

void PlatformMovePath::OnStart() {
    startPos = groundTrans->Position();
    startRot = groundTrans->Rotation();
    // Points A, B, C are added as C, B, A, after any entries the list already holds.
    for (auto it = waypoints.rbegin(); it != waypoints.rend(); ++it) waypointTurnBacks.push_back(*it);
}

void PlatformMovePath::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::E)) MoveToPath();
    if (isMove) Follow();
}

void PlatformMovePath::Follow() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& ground = *groundTrans;
    const engine::Transform& leader = *pathTrans;
    ground.SetPosition(Vector3::MoveTowards(ground.Position(), leader.Position(), kFollowSpeed * dt));
    // The one constant also limits the turn: a 0.02 s frame allows 4 units and 4 degrees.
    ground.SetRotation(Quaternion::RotateTowards(ground.Rotation(), leader.Rotation(), kFollowSpeed * dt));
}

engine::Tween& PlatformMovePath::PathTween(const std::vector<Vector3>& points) {
    engine::PathOptions options;
    options.type = pathType;
    options.resolution = 10;
    options.lookAhead = lookAhead;
    engine::Tween& tween = engine::Tweens::Path(*pathTrans, points, duration, options).SetEase(easeType);
    tween.BindTo(*this);
    return tween;
}

void PlatformMovePath::MoveToPath() {
    if (isMove) return;
    isMove = true;
    canTurnBack = false;
    pass_ = Pass::Outward;
    // The callback runs later, so it holds a reference it can test in case the platform has gone.
    engine::Ref<PlatformMovePath> self(this);
    tween_ = PathTween(waypoints).OnComplete([self] {
        if (!self) return;
        // The pass ends after this frame's follow step: catch up with the leader's last move.
        self->Follow();
        self->isMove = false;
        // Must be set before TurnBack is called, which starts the return only in this state.
        self->pass_ = Pass::AtFarEnd;
        self->TurnBack();
    });
}

void PlatformMovePath::TurnBack() {
    if (pass_ != Pass::Outward && pass_ != Pass::AtFarEnd) return;
    // The first call only leaves a mark and the second starts the return. One of the two is the
    // call made when the outward pass ends: if TurnBack is asked 2 s into a 5 s pass, the mark is
    // set at 2 s and the return starts at 5 s.
    if (!canTurnBack) {
        canTurnBack = true;
        return;
    }
    if (pass_ != Pass::AtFarEnd) return;  // asked during the pass: it starts back when the pass ends
    isMove = true;
    pass_ = Pass::Return;
    // Turned round for the way back; the path's look-ahead takes over on its first update.
    const Quaternion back = Quaternion::Euler(0, 180, 0) * pathTrans->Rotation();
    pathTrans->SetRotation(back);
    // Turned together with the leader, since at 200 degrees per second the chase alone would take
    // 0.9 s to come round.
    groundTrans->SetRotation(back);
    engine::Ref<PlatformMovePath> self(this);
    tween_ = PathTween(waypointTurnBacks).OnComplete([self] {
        if (!self) return;
        self->isMove = false;
        self->pass_ = Pass::Rest;
        self->pathTrans->SetPosition(self->startPos);
        self->pathTrans->SetRotation(self->startRot);
        self->groundTrans->SetPosition(self->startPos);
        self->groundTrans->SetRotation(self->startRot);
    });
}

}  // namespace game
