/*
 * Steers an agent over the navigation mesh and writes the result into its object's transform.
 * SetDestination syncs the agent to the mesh and plans the corner list at once; Tick then walks
 * that list frame by frame, and MoveTo slides the agent's mesh point and places the object.
 * position_ is the point on the mesh, and the object sits baseOffset above it. Sync has to run
 * before the path or polyRef_ is used, since either may belong to an earlier mesh build or to an
 * older place of the object.
 */
#include "platform/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {

namespace {
// Keeps a stoppingDistance of 0 from demanding an exact hit, which float rounding could prevent
// for good.
constexpr float kArrivalMin = 0.01f;

NavigationSystem& Nav() { return Engine::Current().GetSystem<NavigationSystem>(); }
}  // namespace

void NavAgent::Describe(TypeBuilder<NavAgent>& t) {
    t.Field("speed", &NavAgent::speed);
    t.Field("angularSpeed", &NavAgent::angularSpeed);
    t.Field("acceleration", &NavAgent::acceleration);
    t.Field("stoppingDistance", &NavAgent::stoppingDistance);
    t.Field("isStopped", &NavAgent::isStopped);
    t.Field("autoBraking", &NavAgent::autoBraking);
    t.Field("radius", &NavAgent::radius);
    t.Field("height", &NavAgent::height);
    t.Field("baseOffset", &NavAgent::baseOffset);
    t.Method("ResetPath", &NavAgent::ResetPath);
}

// The mesh may not exist yet (the scene is still being enabled): the first tick or query takes
// the object's position then.
void NavAgent::OnEnable() {
    meshVersion_ = 0;
    Nav().AddAgent(*this);
}

void NavAgent::OnDisable() {
    Nav().RemoveAgent(*this);
    ResetPath();
    velocity_ = {};
    meshVersion_ = 0;
}

bool NavAgent::Sync(NavigationSystem& nav) {
    const unsigned version = nav.MeshVersion();
    const Vector3 objectPos = GetTransform().Position();
    // The limit is on the squared distance, so 1e-8 means a shift of 0.0001 units; smaller
    // differences count as rounding, not as a move by someone else.
    const bool movedByOthers = meshVersion_ != 0 && (objectPos - lastWritten_).SqrMagnitude() > 1e-8f;
    if (version == meshVersion_ && !movedByOthers) return onMesh_;
    meshVersion_ = version;
    lastWritten_ = objectPos;
    const Vector3 feet = objectPos - Vector3{0, baseOffset, 0};
    Vector3 nearest;
    polyRef_ = nav.NearestPoly(feet, kNavSnapExtents, nearest);
    onMesh_ = polyRef_ != 0;
    // Only the agent's own point snaps here; the object itself follows with the next MoveTo. Off
    // the mesh the unsnapped feet are kept, so Destination still has a real position to return.
    position_ = onMesh_ ? nearest : feet;
    // The old corners start from the old position or lie on the old mesh, so the way to the same
    // destination is planned afresh.
    if (hasPath_ && (!onMesh_ || !Plan(nav, destination_))) ResetPath();
    return onMesh_;
}

// Starts from position_, which Sync or Warp must have set. On failure the corners are emptied too,
// so hasPath_ and corners_ agree.
bool NavAgent::Plan(NavigationSystem& nav, Vector3 target) {
    hasPath_ = nav.FindPath(position_, target, corners_);
    if (!hasPath_) {
        corners_.clear();
        nextCorner_ = 0;
        return false;
    }
    // The last corner rather than target, because FindPath snaps the target to the mesh.
    destination_ = corners_.back();
    // Corner 0 is the start point, so the walk begins at corner 1 unless the path has a single
    // corner.
    nextCorner_ = corners_.size() > 1 ? 1 : 0;
    return true;
}

// Once past the enabled check, a refused request also drops the earlier path, so the agent does
// not carry on to its old destination.
bool NavAgent::SetDestination(Vector3 target) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("SetDestination on a disabled NavAgent in " + GetObject().Path());
        return false;
    }
    NavigationSystem& nav = Nav();
    if (!nav.HasMesh()) {
        Log::Warning("SetDestination: there is no navigation mesh for the NavAgent in " + GetObject().Path());
        ResetPath();
        return false;
    }
    if (!Sync(nav)) {
        Log::Warning("SetDestination: the NavAgent in " + GetObject().Path() + " is not on the navigation mesh");
        ResetPath();
        return false;
    }
    if (!Plan(nav, target)) {
        Log::Warning("SetDestination: no path for the NavAgent in " + GetObject().Path());
        return false;
    }
    return true;
}

Vector3 NavAgent::Destination() const { return hasPath_ ? destination_ : position_; }

// From (0,0,0) with the corners (3,0,0) and (3,0,4) still ahead this gives 3 + 4 = 7.
float NavAgent::RemainingDistance() const {
    if (!hasPath_ || nextCorner_ >= corners_.size()) return 0;
    float d = (corners_[nextCorner_] - position_).Magnitude();
    for (size_t i = nextCorner_ + 1; i < corners_.size(); ++i) d += (corners_[i] - corners_[i - 1]).Magnitude();
    return d;
}

bool NavAgent::HasPath() const { return hasPath_; }

void NavAgent::ResetPath() {
    hasPath_ = false;
    corners_.clear();
    nextCorner_ = 0;
}

// Nothing is changed until a polygon is found, so a failed warp leaves the path and the motion as
// they were.
bool NavAgent::Warp(Vector3 position) {
    NavigationSystem& nav = Nav();
    Vector3 nearest;
    const unsigned poly = nav.NearestPoly(position, kNavSnapExtents, nearest);
    if (!poly) {
        Log::Warning("Warp: no navigation mesh near the target of the NavAgent in " + GetObject().Path());
        return false;
    }
    ResetPath();
    velocity_ = {};
    polyRef_ = poly;
    position_ = nearest;
    onMesh_ = true;
    meshVersion_ = nav.MeshVersion();
    GetTransform().SetPosition(nearest + Vector3{0, baseOffset, 0});
    // Together with meshVersion_ this makes the next Sync accept the new place as it is. The value
    // is read back so that rounding inside the transform does not look like an outside move.
    lastWritten_ = GetTransform().Position();
    return true;
}

Vector3 NavAgent::Velocity() const { return velocity_; }
// On a path Tick keeps only the length of this as the current speed and takes the direction from
// the corners; without a path it drives the agent directly.
void NavAgent::SetVelocity(Vector3 v) { velocity_ = v; }

bool NavAgent::IsOnNavMesh() const {
    if (!IsActiveAndEnabled()) return false;
    Vector3 nearest;
    return Nav().NearestPoly(GetTransform().Position() - Vector3{0, baseOffset, 0}, kNavSnapExtents, nearest) != 0;
}

// Turns the object towards velocity_, so Tick sets that before calling this on a path. polyRef_ is
// passed by reference and moves on with the agent.
void NavAgent::MoveTo(NavigationSystem& nav, Vector3 target, float dt) {
    const Vector3 reached = nav.MoveAlongSurface(polyRef_, position_, target);
    position_ = reached;
    Transform& t = GetTransform();
    Quaternion rotation = t.Rotation();
    // Leaving out the vertical part keeps the object upright on slopes, and a speed near zero
    // gives no heading to turn to.
    const Vector3 flat{velocity_.x, 0, velocity_.z};
    if (flat.SqrMagnitude() > 1e-8f && angularSpeed > 0)
        rotation = Quaternion::RotateTowards(rotation, Quaternion::LookRotation(flat), angularSpeed * dt);
    t.SetPositionAndRotation(reached + Vector3{0, baseOffset, 0}, rotation);
    lastWritten_ = t.Position();
}

void NavAgent::Tick(NavigationSystem& nav, float dt) {
    // Sync comes first even for a stopped agent, so moves and mesh rebuilds are taken in while it
    // is held; it later starts again from rest.
    if (!Sync(nav) || isStopped) {
        velocity_ = {};
        return;
    }
    if (!hasPath_) {
        // A velocity set from outside carries the agent on until it runs out.
        if (velocity_.SqrMagnitude() <= 0) return;
        MoveTo(nav, position_ + velocity_ * dt, dt);
        velocity_ = Vector3::MoveTowards(velocity_, {}, std::max(acceleration, 0.0f) * dt);
        return;
    }
    const float arriveWithin = std::max(stoppingDistance, kArrivalMin);
    float remaining = RemainingDistance();
    if (remaining <= arriveWithin) {
        ResetPath();
        velocity_ = {};
        return;
    }
    const float maxSpeed = std::max(speed, 0.0f);
    const float accel = std::max(acceleration, 0.0f);
    const float toStop = std::max(remaining - stoppingDistance, 0.0f);
    // With acceleration 8 and 0.25 units left, the braking speed is sqrt(2 * 8 * 0.25) = 2, below
    // the default speed of 3.5.
    float desired = maxSpeed;
    // The speed from which `accel` brings the agent to rest exactly at the stopping point.
    if (autoBraking) desired = std::min(desired, std::sqrt(2 * accel * toStop));
    float current = std::min(velocity_.Magnitude(), maxSpeed);
    // Speeding up is limited to accel * dt, while slowing down to the desired speed takes effect
    // at once.
    current = current < desired ? std::min(desired, current + accel * dt) : desired;

    // Walk the corners by this frame's distance, never past the stopping point.
    float step = std::min(current * dt, toStop);
    Vector3 pos = position_;
    Vector3 dir{};
    while (step > 0 && nextCorner_ < corners_.size()) {
        const Vector3 to = corners_[nextCorner_] - pos;
        const float d = to.Magnitude();
        if (d > 1e-6f) dir = to / d;
        // What is left of the step carries on round the corner: with a step of 0.5 and the corner
        // 0.2 away, 0.3 goes towards the next one. At the last corner the index stays, so
        // RemainingDistance can still read it.
        if (d <= step) {
            pos = corners_[nextCorner_];
            step -= d;
            if (nextCorner_ + 1 < corners_.size()) ++nextCorner_;
            else break;
        } else {
            pos = pos + dir * step;
            step = 0;
        }
    }
    if (nextCorner_ < corners_.size() && dir.SqrMagnitude() == 0) {
        const Vector3 to = corners_[nextCorner_] - position_;
        if (to.SqrMagnitude() > 1e-12f) dir = to.Normalized();
    }
    velocity_ = dir * current;
    if (current > 0) MoveTo(nav, pos, dt);
    // Measured again from the new position, so an arrival ends the path in the same frame.
    if (RemainingDistance() <= arriveWithin) {
        ResetPath();
        velocity_ = {};
    }
}

}  // namespace engine
