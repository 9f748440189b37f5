/*
 * Moves a capsule-shaped character by explicit displacements and checks where collisions leave it:
 * on floors, under ceilings, along walls, over steps and up ramps. Every displacement goes through
 * CharacterController::Move, which resolves the motion during the call, so most tests run no
 * physics steps. Position is read from the transform, while contact comes from the returned flags
 * and IsGrounded. Expected values combine the surface position with the radius of 0.4 and the skin
 * of 0.02.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

using namespace engine;
using nlohmann::json;

namespace physics_test {
namespace {

// A 1.8 m tall controller of radius 0.4 whose transform sits at its feet.
class PhysicsControllerTest : public PhysicsFixture {
protected:
    // The centre at 0.9 is half the height of 1.8, which puts the capsule's lowest point at the
    // transform. Changing one means changing the other, or Feet no longer gives the sole height.
    static json Walker(Vector3 feet) {
        return Obj("Walker", feet,
                   {{{"type", "CharacterController"},
                     {"radius", 0.4},
                     {"height", 1.8},
                     {"center", {0, 0.9, 0}},
                     {"stepOffset", 0.3},
                     {"slopeLimit", 45},
                     {"skinWidth", 0.02}}});
    }
    // Looked up afresh on each call, so it stays usable after Restart and a new load.
    CharacterController& Cc() { return *FindComponent<CharacterController>("Walker"); }
    Vector3 Feet() { return Find("Walker")->GetTransform().Position(); }

    // Walks `steps` moves of `stride` along the ground, with a little gravity.
    void Walk(Vector3 stride, int steps) {
        // The small downward part presses the walker onto the ground, letting it follow a slope or
        // step edge and report being grounded.
        for (int i = 0; i < steps; ++i) Cc().Move(stride + Vector3{0, -0.05f, 0});
    }
};

TEST_F(PhysicsControllerTest, StandsOnTheFloorAndIsGroundedOnlyAfterTouchingIt) {
    LoadObjects({Floor(), Walker({0, 0.5f, 0})});
    // Asks for a drop from 0.5 to -0.5. The floor stops it with the skin left as a gap, so the
    // feet end at 0.02.
    CollisionFlags flags = Cc().Move({0, -1, 0});
    EXPECT_TRUE(Any(flags & CollisionFlags::Below));
    EXPECT_TRUE(Cc().IsGrounded());
    EXPECT_NEAR(Feet().y, 0.02f, 0.01f) << "it rests a skin above the floor";
    Cc().Move({0, -1, 0});
    EXPECT_NEAR(Feet().y, 0.02f, 0.01f) << "and does not sink";

    // Lifted well clear of the floor, a short move touches nothing. Grounding must therefore come
    // from the latest move and not stay set from the earlier landing.
    Find("Walker")->GetTransform().SetPosition({0, 5, 0});
    flags = Cc().Move({0, -0.1f, 0});
    EXPECT_EQ(flags, CollisionFlags::None);
    EXPECT_FALSE(Cc().IsGrounded());
    EXPECT_NEAR(Feet().y, 4.9f, 1e-4f);
}

TEST_F(PhysicsControllerTest, HeadBumpRaisesAbove) {
    LoadObjects({Floor(), Walker({0, 0.02f, 0}), Obj("Ceiling", {0, 2.5f, 0}, {Box({4, 1, 4})})});
    // The ceiling's underside is at 2.5 - 0.5 = 2.0 and the head starts at 1.82, so the 1 m rise
    // is cut to about 0.16, again leaving a skin.
    CollisionFlags flags = Cc().Move({0, 1, 0});
    EXPECT_TRUE(Any(flags & CollisionFlags::Above));
    EXPECT_NEAR(Feet().y + 1.8f, 2.0f, 0.03f);
}

TEST_F(PhysicsControllerTest, SlidesAlongAWallItWalksInto) {
    // A wall across the way at z = 2 (front face at z = 1.5).
    LoadObjects({Floor(), Walker({0, 0.02f, 0}), Obj("Wall", {0, 1, 2}, {Box({40, 2, 1})})});
    bool sides = false;
    // Each move gives about 0.071 to x and to z, so 40 moves ask for 2.83 on both axes. The wall
    // cuts z to about 1.1, while x must keep nearly the whole amount to pass 2.5.
    for (int i = 0; i < 40; ++i)
        sides |= Any(Cc().Move(Vector3{1, 0, 1}.Normalized() * 0.1f) & CollisionFlags::Sides);
    EXPECT_TRUE(sides);
    EXPECT_LE(Feet().z, 1.5f - 0.4f + 1e-3f) << "never through the wall";
    EXPECT_GT(Feet().z, 1.0f);
    EXPECT_GT(Feet().x, 2.5f) << "keeps the along-wall part of the motion";
}

TEST_F(PhysicsControllerTest, WalksOverSeamsBetweenFloorTilesAndIntoACornerWithoutPassingIt) {
    json objects = json::array({Walker({0, 0.02f, 0})});
    // Eleven tiles lie side by side with tops at y = 0 and seams at whole x values, so the walker
    // keeps crossing edges that could catch it.
    for (int i = -1; i < 10; ++i)
        objects.push_back(Obj("Tile" + std::to_string(i), {i + 0.5f, -0.5f, 0}, {Box({1, 1, 4})}));
    objects.push_back(Obj("EndWall", {9, 1, 0}, {Box({1, 2, 8})}));
    objects.push_back(Obj("SideWall", {5, 1, 1.5f}, {Box({10, 2, 1})}));
    LoadObjects(objects);
    // 120 moves ask for 12 m along x and 2.4 m along z, more than either wall allows, so the
    // walker ends pressed into the corner.
    for (int i = 0; i < 120; ++i) {
        Cc().Move(Vector3{0.1f, -0.05f, 0.02f});
        // Checked after every move because a brief hop or a lost contact at one seam would not
        // show in the final position.
        ASSERT_TRUE(Cc().IsGrounded()) << "move " << i << " at x " << Feet().x;
        ASSERT_NEAR(Feet().y, 0.02f, 0.01f) << "move " << i;
    }
    // The wall faces are at x = 8.5 and z = 1.0. Taking off radius and skin gives 8.08 and 0.58.
    EXPECT_NEAR(Feet().x, 8.5f - 0.4f - 0.02f, 0.02f);
    EXPECT_NEAR(Feet().z, 1.0f - 0.4f - 0.02f, 0.02f);
}

TEST_F(PhysicsControllerTest, ClimbsStepsUpToStepOffsetOnly) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // The step offset is 0.3, so 0.15 and 0.28 lie within it, and 0.5 and 1.0 lie above it.
    for (Case c : {Case{0.15f, true}, Case{0.28f, true}, Case{0.5f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE("step of " + std::to_string(c.stepHeight));
        Restart();
        // The step's near face is at x = 1.
        LoadObjects({Floor(), Walker({0, 0.02f, 0}),
                     Obj("Step", {3, c.stepHeight / 2, 0}, {Box({4, c.stepHeight, 4})})});
        // Thirty moves cover 3 m if unobstructed. Getting past x = 2 means standing on the step,
        // while a blocked walker stops about a radius before the face at x = 1.
        Walk({0.1f, 0, 0}, 30);
        if (c.climbs) {
            EXPECT_GT(Feet().x, 2.0f);
            EXPECT_NEAR(Feet().y, c.stepHeight + 0.02f, 0.02f);
            EXPECT_TRUE(Cc().IsGrounded());
        } else {
            EXPECT_LT(Feet().x, 1.0f - 0.4f + 1e-3f);
            EXPECT_NEAR(Feet().y, 0.02f, 0.02f);
        }
    }
}

TEST_F(PhysicsControllerTest, WalksUpSlopesWithinTheLimitOnly) {
    for (float degrees : {20.0f, 35.0f, 55.0f, 70.0f}) {
        SCOPED_TRACE(std::to_string(degrees) + " degrees");
        Restart();
        // A ramp rising along +X from x = 1, made of a long box turned about Z.
        const float rad = degrees * Mathf::kDeg2Rad;
        const float length = 6.0f;
        // Places the turned box so that the lower end of its top face lies at (1, 0), flush with
        // the floor at any angle. At 20 degrees the centre comes to about (3.99, 0.56): half the
        // length along the slope, then half the thickness back below the surface. Without this the
        // ramp would begin with a lip or a gap.
        Vector3 center{1 + std::cos(rad) * length / 2 + std::sin(rad) * 0.5f,
                       std::sin(rad) * length / 2 - std::cos(rad) * 0.5f, 0};
        LoadObjects({Floor(), Walker({0, 0.02f, 0}),
                     Obj("Ramp", center, {Box({length, 1, 4})}, {{"rotation", {0, 0, degrees}}})});
        // Up to 3 m of travel, about 2 m of it past the foot of the ramp, which at 20 degrees is a
        // rise of roughly 0.7 m.
        Walk({0.05f, 0, 0}, 60);
        if (degrees <= 45)
            EXPECT_GT(Feet().y, 0.5f) << "walks up";
        else
            EXPECT_LT(Feet().y, 0.35f) << "cannot climb past the step offset";
    }
}

TEST_F(PhysicsControllerTest, PositionWrittenByCodeIsWhereTheNextMoveStarts) {
    LoadObjects({Floor(), Walker({0, 0.02f, 0})});
    Cc().Move({0.1f, -0.1f, 0});
    // A controller that kept its own copy of the position would carry on from near x = 0.1. The
    // next move has to start at 7 and end at 7.1.
    Find("Walker")->GetTransform().SetPosition({7, 0.02f, -3});
    Cc().Move({0.1f, -0.1f, 0});
    EXPECT_TRUE(Vector3::Approx(Feet(), {7.1f, 0.02f, -3}, 0.01f));
    EXPECT_TRUE(Cc().IsGrounded());
}

TEST_F(PhysicsControllerTest, TriggersNeverBlockItButRaysHitIt) {
    LoadObjects({Floor(), Walker({0, 0.02f, 0}), Obj("Fog", {2, 1, 0}, {Box({1, 2, 4}, true)})});
    // The fog spans x = 1.5 to 2.5, right across the path, yet 40 moves of 0.1 must add up to the
    // full 4 m.
    Walk({0.1f, 0, 0}, 40);
    EXPECT_NEAR(Feet().x, 4.0f, 1e-3f);

    RaycastHit hit;
    // Triggers are ignored here, so a hit shows that the controller counts as a solid collider.
    // The ray meets its side at the bare radius of 0.4, with no skin added.
    ASSERT_TRUE(Physics::Raycast({4, 1, -5}, {0, 0, 1}, hit, 10, LayerMask::Everything(),
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.Get(), &Cc());
    EXPECT_NEAR(hit.point.z, -0.4f, 5e-3f);
}

TEST_F(PhysicsControllerTest, VelocityIsTheLastMovesDisplacementOverTheFrame) {
    LoadObjects({Floor(), Walker({0, 0.02f, 0})});
    Step();  // sets the frame's delta time
    // Made outside a frame, so the velocity is worked out with the delta time left by the Step
    // above.
    Cc().Move({0.5f, 0, 0});
    EXPECT_TRUE(Vector3::Approx(Cc().Velocity(), Vector3{0.5f, 0, 0} / kDt, 1e-2f));
}

}  // namespace
}  // namespace physics_test
