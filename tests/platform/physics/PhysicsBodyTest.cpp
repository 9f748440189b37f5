/*
 * Builds small scenes from json, drives rigid bodies through forces, explosions, kinematic moves
 * or plain transform writes, then advances fixed 0.02 s steps and checks what came out. Results
 * are read back by three routes: the object's Transform, the Rigidbody's velocity, and the shared
 * contact trace filled by recorder behaviours. Scenes must be loaded before a body is looked up,
 * and contacts and poses move on only when steps run, so the order of set-up, push, step and check
 * matters in each test.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
using nlohmann::json;

namespace physics_test {
namespace {

class PhysicsBodyTest : public PhysicsFixture {
protected:
    // Dereferences the lookup directly, so the scene must already hold a Rigidbody at this path.
    Rigidbody& BodyOf(const std::string& path) { return *FindComponent<Rigidbody>(path); }
};

TEST_F(PhysicsBodyTest, FallsAndRestsOnTheFloorWritingItsPoseBack) {
    // The ball's collider sits on a child: the body moves all of its object's colliders.
    json ball = Obj("Ball", {0, 3, 0}, {Body(false, true), Recorder()});
    ball["children"] = {Obj("Shell", {0, 0, 0}, {Sphere(0.5f)})};
    LoadObjects({Floor(), ball});
    // Ten steps are 0.2 s, enough at ordinary earth gravity to drop about 0.2 m, so the 0.1 m
    // check below proves motion without depending on the exact integration.
    PhysicsSteps(10);
    EXPECT_LT(Find("Ball")->GetTransform().Position().y, 3.0f - 0.1f) << "falling";
    // Brings the total to 150 steps, or 3 s, which leaves time to land and settle. A 0.5 radius
    // ball on a floor whose top is y = 0 rests with its centre at 0.5.
    PhysicsSteps(140);
    EXPECT_NEAR(Find("Ball")->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(BodyOf("Ball").Velocity().Magnitude(), 0.05f);
    // One entry and no more: a bounce that broke contact would add an exit and a second enter. The
    // listener is Ball although the collider is on Shell, so events go to the body's object.
    EXPECT_EQ(ContactTrace(), (std::vector<std::string>{"Ball.CollisionEnter(Floor)"}));
    auto& hitBy = FindComponent<ContactRecorder>("Ball")->lastCollision;
    EXPECT_EQ(hitBy.object.Get(), Find("Floor"));
    // The floor has a collider but no Rigidbody, so the collision carries an empty body reference.
    EXPECT_FALSE(hitBy.rigidbody);
    EXPECT_GT(hitBy.relativeVelocity.y, 2.0f) << "the floor comes up at the falling ball";
    ASSERT_FALSE(hitBy.contacts.empty());
    EXPECT_NEAR(hitBy.contacts[0].y, 0.0f, 0.1f) << "where the ball met the floor";

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "Shell");
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f) << "queries see the body where the step left it";
}

TEST_F(PhysicsBodyTest, LiftingTheBodyOffTheFloorRaisesCollisionExit) {
    // A 1 m box centred at 0.5 has its underside exactly on the floor, so contact begins without a
    // fall.
    LoadObjects({Floor(), Obj("Crate", {0, 0.5f, 0}, {Box({1, 1, 1}), Body(false, true), Recorder()})});
    PhysicsSteps(5);
    ASSERT_EQ(ContactTrace(), (std::vector<std::string>{"Crate.CollisionEnter(Floor)"}));
    // Drops the enter entry so that the final comparison sees just what the lift causes.
    ContactTrace().clear();
    Find("Crate")->GetTransform().SetPosition({0, 4, 0});
    PhysicsSteps();
    EXPECT_EQ(ContactTrace(), (std::vector<std::string>{"Crate.CollisionExit(Floor)"}));
}

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityByTheirOwnRule) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step, pushing 10 on a 2 kg body
    };
    // With push 10, mass 2 and step 0.02 the speeds are 0.1, 0.2, 5 and 10: mass divides Force and
    // Impulse, and the step length scales Force and Acceleration.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2},
                          {ForceMode::VelocityChange, 10.0f}};
    LoadObjects({Obj("Puck", {0, 0, 0},
                     {Sphere(0.5f), {{"type", "Rigidbody"}, {"mass", 2}, {"useGravity", false}}})});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The same puck serves all four cases, so its speed must go back to zero or the pushes
        // would add up. Its drifting position does not matter.
        BodyOf("Puck").SetVelocity({});
        BodyOf("Puck").AddForce({10, 0, 0}, c.mode);
        PhysicsSteps();
        EXPECT_TRUE(Vector3::Approx(BodyOf("Puck").Velocity(), {c.expectedSpeed, 0, 0}, 1e-4f));
    }
    // The last case leaves the puck at speed 10, so the zero expected below also needs the switch
    // to kinematic, followed by a step, to drop that speed.
    BodyOf("Puck").isKinematic = true;
    PhysicsSteps();
    BodyOf("Puck").AddForce({10, 0, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(BodyOf("Puck").Velocity(), Vector3{}) << "kinematic bodies ignore forces";
}

TEST_F(PhysicsBodyTest, ExplosionPushesAwayWithFalloffAndReachOnly) {
    LoadObjects({Obj("Near", {1, 0, 0}, {Sphere(0.25f), Body()}),
                 Obj("Far", {-3, 0, 0}, {Sphere(0.25f), Body()}),
                 Obj("Beyond", {0, 0, 6}, {Sphere(0.25f), Body()})});
    // Strength falls off as 1 - distance / radius, measured to the body's centre. Near at distance
    // 1 gets 10 * 0.8 = 8, Far at 3 gets 10 * 0.4 = 4 the other way, and Beyond at 6 is outside
    // the radius of 5. The speeds are read with no step in between, so a velocity change must show
    // at once.
    for (const char* name : {"Near", "Far", "Beyond"})
        BodyOf(name).AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::VelocityChange);
    EXPECT_TRUE(Vector3::Approx(BodyOf("Near").Velocity(), {10 * (1 - 1 / 5.0f), 0, 0}));
    EXPECT_TRUE(Vector3::Approx(BodyOf("Far").Velocity(), {-10 * (1 - 3 / 5.0f), 0, 0}));
    EXPECT_EQ(BodyOf("Beyond").Velocity(), Vector3{});

    BodyOf("Near").SetVelocity({});
    // The blast sits exactly on the body's centre, which gives no direction of its own, so the
    // upwards modifier of 1 has to supply the push.
    BodyOf("Near").AddExplosionForce(10, {1, 0, 0}, 5, 1, ForceMode::VelocityChange);
    EXPECT_GT(BodyOf("Near").Velocity().y, 0) << "the upwards modifier throws it up";

    // Over 0.1 s Far covers about 0.4 m at speed 4, going from -3 to about -3.4.
    PhysicsSteps(5);
    EXPECT_GT(Find("Near")->GetTransform().Position().y, 0.5f);
    EXPECT_LT(Find("Far")->GetTransform().Position().x, -3.3f);
}

TEST_F(PhysicsBodyTest, KinematicPlatformCarriesNothingButMovesWithMovePosition) {
    LoadObjects({Obj("Platform", {0, 0, 0}, {Box({2, 0.2f, 2}), Body(true)})});
    // MovePosition just records a target: the transform stays put until the step, which then
    // derives the velocity as 1 m / 0.02 s = 50.
    BodyOf("Platform").MovePosition({0, 1, 0});
    EXPECT_TRUE(Vector3::Approx(Find("Platform")->GetTransform().Position(), {0, 0, 0}))
        << "waits for the step";
    PhysicsSteps();
    EXPECT_TRUE(Vector3::Approx(Find("Platform")->GetTransform().Position(), {0, 1, 0}));
    EXPECT_NEAR(BodyOf("Platform").Velocity().y, 1 / 0.02f, 0.5f) << "its velocity is the move over the step";
}

TEST_F(PhysicsBodyTest, FrozenRotationKeepsTheBodyUpright) {
    LoadObjects({Floor(), Obj("Barrel", {0, 0.6f, 0},
                              {Box({1, 1, 1}), {{"type", "Rigidbody"}, {"freezeRotation", true}}})});
    // The torque would tip the box about Z if rotation were free. The separate push along Z shows
    // that the freeze leaves translation alone: 3 m/s for 0.4 s is up to 1.2 m, less what friction
    // takes.
    BodyOf("Barrel").AddTorque({0, 0, 50}, ForceMode::Impulse);
    BodyOf("Barrel").AddForce({0, 0, 3}, ForceMode::VelocityChange);
    PhysicsSteps(20);
    EXPECT_TRUE(Quaternion::Approx(Find("Barrel")->GetTransform().Rotation(), Quaternion::Identity()));
    EXPECT_GT(Find("Barrel")->GetTransform().Position().z, 0.5f);
}

TEST_F(PhysicsBodyTest, IdenticalRunsEndIdentically) {
    // Both runs go through Restart and load the same json in the same order, so neither is meant
    // to depend on what the other left behind.
    auto run = [&] {
        Restart();
        LoadObjects({Floor(), Obj("A", {0, 1, 0}, {Box({1, 1, 1}), Body(false, true)}),
                     Obj("B", {0.3f, 2.2f, 0.1f}, {Box({1, 1, 1}), Body(false, true)}),
                     Obj("C", {-0.2f, 3.5f, 0.2f}, {Sphere(0.5f), Body(false, true)})});
        PhysicsSteps(120);
        std::vector<Vector3> poses;
        for (const char* n : {"A", "B", "C"}) poses.push_back(Find(n)->GetTransform().Position());
        return poses;
    };
    std::vector<Vector3> first = run();
    EXPECT_EQ(run(), first);
    // Guards against a hollow pass, since two runs in which nothing moved would also match. B has
    // to drop from 2.2 to below 1.7.
    EXPECT_LT(first[1].y, 2.2f - 0.5f) << "the bodies fell onto each other";
}

}  // namespace
}  // namespace physics_test
