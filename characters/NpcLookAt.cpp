#include "characters/NpcLookAt.h"

#include <algorithm>

#include "platform/FieldTraits.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/MultiAimConstraint.h"
#include "platform/math/Vector3.h"

namespace game {

namespace {
constexpr float kMinDistance = 1e-5f;
// Full aim within about 48 degrees of straight ahead, none from 90 degrees on.
constexpr float kFrontGain = 1.5f;
// Weight per second the aim may swing towards its goal.
constexpr float kSwingRate = 2.0f;
}  // namespace

void NpcLookAt::Describe(engine::TypeBuilder<NpcLookAt>& t) {
    t.Field("multiAimConstraint", &NpcLookAt::multiAimConstraint)
        .Field("targetTrans", &NpcLookAt::targetTrans)
        .Field("canLockAt", &NpcLookAt::canLockAt)
        .Method("CanLookAt", &NpcLookAt::CanLookAt)
        .Method("ChangeTarget", &NpcLookAt::ChangeTarget);
}

void NpcLookAt::OnUpdate() {
    if (!canLockAt) return;
    const engine::Transform& self = GetTransform();
    engine::Vector3 toTarget = targetTrans->Position() - self.Position();
    const float distance = toTarget.Magnitude();
    toTarget = distance > kMinDistance ? toTarget / distance : engine::Vector3{};
    const float goal = std::clamp(kFrontGain * engine::Vector3::Dot(self.Forward(), toTarget), 0.0f, 1.0f);
    const float weight = multiAimConstraint->Weight();
    const float step = kSwingRate * engine::Time::DeltaTime();
    multiAimConstraint->SetWeight(weight + std::clamp(goal - weight, -step, step));
}

void NpcLookAt::CanLookAt(bool _canLookAt) {
    canLockAt = _canLookAt;
    // A fade of its own replaces an earlier one: two would take the weight down twice as fast.
    StopRoutine(routine_);
    routine_ = {};
    if (!_canLookAt) routine_ = StartRoutine(Fade());
}

void NpcLookAt::ChangeTarget(engine::Ref<engine::Transform> _targetTrans) {
    targetTrans = _targetTrans;
    std::vector<engine::WeightedTransform> sources = multiAimConstraint->data.sourceObjects;
    sources.clear();
    sources.push_back({_targetTrans, 1.0f});
    multiAimConstraint->data.sourceObjects = sources;
}

engine::Routine NpcLookAt::Fade() {
    float weight = multiAimConstraint->Weight();
    while (weight > 0) {
        weight -= engine::Time::DeltaTime();
        multiAimConstraint->SetWeight(weight);
        co_await engine::NextFrame();
    }
}

}  // namespace game
