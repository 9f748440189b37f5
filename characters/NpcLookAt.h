#pragma once
// Turns a character's head towards a target through its aim constraint while the target is in
// front, letting go smoothly towards the sides and behind; it can be faded off and re-targeted.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace engine {
class MultiAimConstraint;
}

namespace game {

class NpcLookAt : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<NpcLookAt>& t);

    void OnUpdate() override;

    void CanLookAt(bool _canLookAt);
    void ChangeTarget(engine::Ref<engine::Transform> _targetTrans);

    engine::Ref<engine::MultiAimConstraint> multiAimConstraint;
    engine::Ref<engine::Transform> targetTrans;
    bool canLockAt = false;

private:
    engine::Routine Fade();

    engine::RoutineHandle routine_;
};

}  // namespace game
