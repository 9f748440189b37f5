#pragma once
// A character that walks the scene's navigation mesh: it steers its object along a straight path
// towards a destination, kinematically (it writes the transform itself).
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector3.h"

namespace engine {

class NavigationSystem;

class NavAgent : public Behaviour {
public:
    static void Describe(TypeBuilder<NavAgent>& t);

    float speed = 3.5f;            // max speed, units/s
    float angularSpeed = 120;      // deg/s the object turns towards its motion
    float acceleration = 8;        // units/s^2
    float stoppingDistance = 0;    // stops when the remaining distance is within this
    bool isStopped = false;        // holds the agent where it is (keeps its path)
    bool autoBraking = true;       // slows down when reaching the destination
    float radius = 0.5f, height = 2, baseOffset = 0;

    // Computes a path at once. A disabled or inactive agent refuses with a warning and returns
    // false. A target off the mesh snaps to the nearest polygon; no mesh or no path gives false.
    bool SetDestination(Vector3 target);
    Vector3 Destination() const;
    float RemainingDistance() const;   // along the path corners; 0 without a path
    bool HasPath() const;
    bool PathPending() const { return false; }  // paths are computed immediately
    void ResetPath();
    bool Warp(Vector3 position);       // moves object and agent to the nearest mesh point, drops the path
    Vector3 Velocity() const;
    void SetVelocity(Vector3 v);
    bool IsOnNavMesh() const;
    void OnEnable() override;
    void OnDisable() override;

    // Advances the agent by one frame of scaled time; called by the navigation system.
    void Tick(NavigationSystem& nav, float dt);

private:
    // Takes the object's position again when the mesh changed or something else moved the
    // object; false when the agent is not on the mesh.
    bool Sync(NavigationSystem& nav);
    bool Plan(NavigationSystem& nav, Vector3 target);
    void MoveTo(NavigationSystem& nav, Vector3 target, float dt);

    std::vector<Vector3> corners_;
    size_t nextCorner_ = 0;
    Vector3 destination_{};
    Vector3 velocity_{};
    Vector3 position_{};      // the agent's point on the mesh (its feet)
    Vector3 lastWritten_{};   // the object's world position as this agent last left it
    bool hasPath_ = false;
    bool onMesh_ = false;
    unsigned polyRef_ = 0;    // the polygon under the agent
    unsigned meshVersion_ = 0;  // the mesh build polyRef_ belongs to; 0: take the object's position
};

}  // namespace engine
