#pragma once
// A platform that runs a path out and back: a path tween moves a leader, and the platform follows
// it at up to 200 units and 200 degrees per second. The return starts at the later of the end of
// the outward pass and a TurnBack call.
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/Tweens.h"

namespace game {

class PlatformMovePath : public engine::Behaviour {
public:
    static constexpr float kFollowSpeed = 200.0f;  // units, and degrees, per second

    static void Describe(engine::TypeBuilder<PlatformMovePath>& t);

    void OnStart() override;
    // Debug key E starts a pass.
    void OnUpdate() override;

    // Ignored while a pass is under way.
    void MoveToPath();
    // Accepted between the start of the outward pass and the start of the return; ignored at
    // rest and during the return.
    void TurnBack();

    engine::Ref<engine::Transform> groundTrans;
    engine::Ref<engine::Transform> pathTrans;
    engine::Vector3 startPos;
    engine::Quaternion startRot;
    float delay = 0;
    float duration = 1;
    engine::Ease easeType = engine::Ease::OutQuad;
    engine::PathType pathType = engine::PathType::Linear;
    float lookAhead = 0.01f;
    std::vector<engine::Vector3> waypoints;
    std::vector<engine::Vector3> waypointTurnBacks;
    bool isMove = false;
    bool canTurnBack = false;

private:
    enum class Pass { Rest, Outward, AtFarEnd, Return };

    engine::Tween& PathTween(const std::vector<engine::Vector3>& points);
    // One step of the platform towards the leader, at most the follow speed.
    void Follow();

    Pass pass_ = Pass::Rest;
    engine::TweenHandle tween_;
};

}  // namespace game
