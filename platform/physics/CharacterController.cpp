/*
 * Moves an upright capsule by sweeps rather than by the solver. Move takes the capsule's world
 * geometry, has Depenetrate supply the starting point, and hands the motion to a Mover, which
 * sweeps up, across and down and collects flags and ground contact in a Result. A walking move
 * first tries with a step lift and repeats from the same start without it when the landing does
 * not count as a step. The final position goes back to the transform, and the flags, grounded
 * state and velocity stay readable until the next Move.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-6f;

// One Move: the capsule is swept up (the step lift), across (collide and slide), then down.
class Mover {
public:
    // The slope limit becomes the smallest normal.y that can be stood on: 45 degrees gives about
    // 0.7070. The 1e-4 of slack keeps a ramp exactly at the limit walkable despite rounding.
    Mover(PhysicsWorld& world, const CharacterController& self, float radius, float halfSegment, float skin,
          float slopeLimitDeg)
        : world_(world),
          self_(self),
          radius_(radius),
          halfSegment_(halfSegment),
          skin_(skin),
          minWalkableY_(std::cos(std::clamp(slopeLimitDeg, 0.0f, 90.0f) * Mathf::kDeg2Rad) - 1e-4f) {}

    struct Result {
        Vector3 position;
        CollisionFlags flags = CollisionFlags::None;
        bool grounded = false;
        bool landedSteep = false;  // the down pass ended on ground too steep to stand on
        float supportY = 0;        // height of the ground contact, when grounded
    };

    Result Run(Vector3 start, Vector3 motion, float lift) {
        Result r;
        Vector3 pos = start;
        const float vertical = motion.y;
        const Vector3 horizontal{motion.x, 0, motion.z};

        float up = std::max(vertical, 0.0f) + lift;
        float lifted = 0;
        if (up > 0) {
            PhysicsWorld::CapsuleHit hit;
            Vector3 before = pos;
            // Cast has to come first in this condition because it also moves `pos`. A ceiling met
            // by the step lift alone is not reported as Above.
            if (Cast(pos, Vector3::Up() * up, hit) && vertical > 0) r.flags |= CollisionFlags::Above;
            // Only the height really gained by the lift is given back later: a 0.3 lift stopped
            // after 0.1 records 0.1. A jump's rise records 0 and so is kept.
            lifted = lift > 0 ? pos.y - before.y : 0.0f;
        }

        SlideAcross(pos, horizontal, r);

        // The lift is undone on top of the requested fall, so motion.y of -0.05 after a 0.3 lift
        // sweeps down 0.35. With neither, there is no down pass and the result stays ungrounded.
        float down = std::max(-vertical, 0.0f) + lifted;
        if (down > 0) SlideDown(pos, down, r);
        r.position = pos;
        return r;
    }

private:
    // Sweeps by `delta`, stopping `skin` short of whatever it meets. Returns whether it met something.
    bool Cast(Vector3& pos, Vector3 delta, PhysicsWorld::CapsuleHit& hit) {
        // Below kTiny nothing moves, which also keeps the division for `dir` away from zero.
        const float d = delta.Magnitude();
        if (d < kTiny) return false;
        const Vector3 dir = delta / d;
        if (!world_.SweepCapsule(self_, pos, radius_, halfSegment_, dir, d + skin_, hit)) {
            pos += delta;
            return false;
        }
        // From here on hit.distance is the distance moved, which the slide loops use to work out
        // what is left. With d = 1 and a skin of 0.08, a hit at 0.5 moves 0.42; a hit at 0.05
        // moves 0 instead of backing away.
        hit.distance = std::clamp(hit.distance - skin_, 0.0f, d);
        pos += dir * hit.distance;
        return true;
    }

    bool Walkable(Vector3 normal) const { return normal.y >= minWalkableY_; }

    // An edge under the capsule reports a tilted normal; the face beyond the edge decides.
    bool WalkableGround(const PhysicsWorld::CapsuleHit& hit, Vector3 capsuleCenter) {
        if (Walkable(hit.normal)) return true;
        if (hit.normal.y <= 0) return false;
        // Steps 2 cm outward from the capsule's axis past the contact and casts down from 5 cm
        // above it, reaching 5 cm below. A contact straight under the axis has no outward
        // direction and is refused.
        Vector3 away{hit.point.x - capsuleCenter.x, 0, hit.point.z - capsuleCenter.z};
        away = away.Normalized();
        if (away == Vector3{}) return false;
        PhysicsWorld::CapsuleHit probe;
        Vector3 origin = hit.point + away * 0.02f + Vector3::Up() * 0.05f;
        return world_.RaycastSolid(self_, origin, Vector3::Down(), 0.1f, probe) && Walkable(probe.normal);
    }

    // Each pass spends part of the motion and redirects the rest, for at most kSlideIterations
    // casts.
    void SlideAcross(Vector3& pos, Vector3 motion, Result& r) {
        const Vector3 intended = motion;
        for (int i = 0; i < kSlideIterations && motion.SqrMagnitude() > kTiny * kTiny; ++i) {
            PhysicsWorld::CapsuleHit hit;
            const float length = motion.Magnitude();
            if (!Cast(pos, motion, hit)) break;
            Vector3 left = motion * (1.0f - hit.distance / length);
            if (Walkable(hit.normal)) {
                // Up a walkable slope: keep going along it.
                motion = Vector3::ProjectOnPlane(left, hit.normal);
            } else {
                r.flags |= hit.normal.y < -0.7f ? CollisionFlags::Above : CollisionFlags::Sides;
                // Anything too steep is a wall: slide sideways along it, never up it.
                Vector3 wall = Vector3{hit.normal.x, 0, hit.normal.z}.Normalized();
                // A flat ceiling's normal has no horizontal part, so there is no wall to slide
                // along.
                if (wall == Vector3{}) break;
                // Takes out the part pointing into the wall: (0.58, 0, 0.58) left against wall
                // (-1, 0, 0) becomes (0, 0, 0.58).
                motion = left - wall * Vector3::Dot(left, wall);
                motion.y = 0;
            }
            // Never turn back against the intended direction (corners would make it jitter).
            if (Vector3::Dot(motion, intended) <= 0) break;
        }
    }

    // Walkable ground ends the fall at once. On steeper ground the remaining distance is turned
    // along the surface, so the capsule slides down it until it finds footing, runs out of motion
    // or stops descending.
    void SlideDown(Vector3& pos, float distance, Result& r) {
        Vector3 motion = Vector3::Down() * distance;
        for (int i = 0; i < kSlideIterations && motion.SqrMagnitude() > kTiny * kTiny; ++i) {
            PhysicsWorld::CapsuleHit hit;
            const float length = motion.Magnitude();
            if (!Cast(pos, motion, hit)) break;
            if (WalkableGround(hit, pos)) {
                r.flags |= CollisionFlags::Below;
                r.grounded = true;
                r.landedSteep = false;
                r.supportY = hit.point.y;
                return;
            }
            r.flags |= CollisionFlags::Sides;
            r.landedSteep = true;
            Vector3 left = motion * (1.0f - hit.distance / length);
            motion = Vector3::ProjectOnPlane(left, hit.normal);
            if (motion.y >= -kTiny) break;
        }
    }

    PhysicsWorld& world_;
    const CharacterController& self_;
    float radius_, halfSegment_, skin_, minWalkableY_;
};

}  // namespace

void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
    t.Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth);
}

ColliderShape CharacterController::LocalShape() const {
    return {ShapeKind::Capsule, {}, radius, height, 1};
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    // The flags, grounded state and velocity of the last successful Move are left as they were.
    if (!IsActiveAndEnabled()) {
        Log::Warning("Move called on an inactive character controller: " + DebugPath());
        return CollisionFlags::None;
    }
    PhysicsWorld& world = Engine::Current().GetSystem<PhysicsWorld>();
    world.SyncTransforms();

    Transform& t = GetTransform();
    const ColliderGeometry g = Geometry();
    // Distance from the transform to the capsule's centre, taken off again when the result is
    // written back.
    const Vector3 offset = g.position - t.Position();
    const Vector3 start = world.Depenetrate(*this, g.position, g.radius, g.halfSegment);
    const float skin = std::max(skinWidth, 0.001f);
    Mover mover(world, *this, g.radius, g.halfSegment, skin, slopeLimit);

    const bool walking = motion.x * motion.x + motion.z * motion.z > kTiny * kTiny;
    // Only a walking move that is not rising gets a lift, capped at the capsule's full height:
    // radius 0.5 and half segment 0.5 allow at most 2.
    const float lift =
        walking && motion.y <= 0 ? std::clamp(stepOffset, 0.0f, 2.0f * (g.radius + g.halfSegment)) : 0.0f;
    Mover::Result result = mover.Run(start, motion, lift);
    // Stepping up only counts when it lands on ground to stand on, no higher than the lift: a
    // tall step's edge caught on the way down is not a step.
    const float bottom = start.y - g.halfSegment - g.radius;
    // With the bottom at 0 and a lift of 0.3, ground at 0.3 is a step, while an edge at 0.35 is
    // not. The second run replaces the whole result, so no flags of the failed attempt remain.
    if (lift > 0 && (result.landedSteep || (result.grounded && result.supportY > bottom + lift + 1e-3f)))
        result = mover.Run(start, motion, 0.0f);

    t.SetPosition(result.position - offset);
    flags_ = result.flags;
    grounded_ = result.grounded;
    const float dt = Time::DeltaTime();
    // Measured from the position before Depenetrate, so any shift it makes counts as velocity too.
    // A zero dt gives zero velocity instead of a division by zero.
    velocity_ = dt > 0 ? (result.position - g.position) / dt : Vector3{};
    return flags_;
}

}  // namespace engine
