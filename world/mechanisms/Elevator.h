#pragma once
// A lift: its floor travels at a fixed speed to a chosen destination, or out and back with a wait
// at the far end, and raises `success` when a move ends.
#include <vector>

#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector3.h"

namespace game {

class Elevator : public engine::Behaviour {
public:
    static constexpr float kArrived = 0.1f;

    static void Describe(engine::TypeBuilder<Elevator>& t);

    void OnStart() override;
    void OnFixedUpdate() override;

    // Replaces whatever move is under way.
    void MoveToTarget(int index);
    // Ignored while a move is under way.
    void MoveRoundTrip(int index);
    // Back to idle at the recorded start, with no round trip pending.
    void ReStart();

    engine::SceneEvent success;
    std::vector<engine::Ref<engine::Transform>> target;
    float duration = 1;  // units per second
    engine::Ref<engine::Transform> groundTrans;
    engine::Vector3 posInit;
    engine::Vector3 targetPos;
    engine::Vector3 startPos;
    bool canmove = false;
    bool isReturn = false;
    float timeDelay = 0;
    float time = 0;
};

}  // namespace game
