#pragma once
// A walking character of the chapter scenes: walks or runs over the navigation mesh to one of its
// waypoints, drives the animator's walk blend, turns to the waypoint on arrival, or is placed at
// once. The hostile chasers build on it.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace game {

class NpcControl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<NpcControl>& t);

    void MoveToTarget(int _index, bool _isrotation);
    // The same walk after `_waittime` scaled seconds; the agent is switched on at once.
    void MoveToTarget(int _index, float _waittime, bool _isrotation);
    // Places the character on the waypoint at once and holds it there with the agent off.
    void SetPosition(int index);
    void SetSpeed();
    void SakeCamPlayer();

    // A walk (or a wander) is under way: the flag alone can outlive its routine when the object
    // was hidden or the routine stopped, and a character must not then be left walking in place.
    bool IsWalking() const;

    engine::Ref<engine::Animator> animator;
    float speed = 5.0f;
    float speedRun = 7.5f;
    float currentSpeed = 0.0f;
    float turnCalmVelocity = 1.0f;
    engine::Ref<engine::NavAgent> agent;
    std::vector<engine::Ref<engine::Transform>> targetTransforms;
    engine::Ref<engine::Transform> camKillPlayerTrans;
    engine::Vector3 targetPoint{};
    engine::Quaternion targetRot{0.0f, 0.0f, 0.0f, 0.0f};
    float offset = 0.0f;
    bool isRun = false;
    bool ismove = false;
    bool isrotation = false;

protected:
    void SetForward(float value);
    void TakeWaypoint(int index);
    // Re-targets a walk under way, or starts a new one.
    void WalkOrRetarget();
    // Starts `routine` as the character's moving routine (walk or wander) in place of any earlier one.
    engine::RoutineHandle StartMove(engine::Routine routine);
    static bool Running(engine::RoutineHandle handle);
    void StopIfRunning(engine::RoutineHandle& handle);

    // Shared by the hostile characters. A chase replaces any loop left in `routine`: an older one
    // would keep chasing after the chase is stopped. `chasing` is the character's own flag.
    void StartChase(bool& chasing, engine::RoutineHandle& routine);
    // The kill of the characters armed once per chase: it ends their chase and disarms them.
    void KillIfArmed(bool& canKill, float deathDelay, engine::RoutineHandle& routine);
    void ShakePlayerCamera(float duration);
    static void PlaySound(std::string_view name);
    void AttackPlayer(float deathDelay);
    void PullInPlayerCamera();

    engine::RoutineHandle moveRoutine_;

private:
    engine::Routine Walk();
    engine::Routine Turn();
    engine::Routine DelayedMove(int index, float waittime);
    engine::Routine ChaseLoop(const bool& chasing);
};

}  // namespace game
