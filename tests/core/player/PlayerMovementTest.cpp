/*
 * Drives the player's body through fixed 0.02 s steps and checks how it walks, jumps, falls, rides
 * a platform, swims, climbs and picks things up. A test calls Load first, which builds a fresh
 * scene and sets the player, body and input pointers the rest relies on. It then sets a pose, a
 * state or some input, steps the engine, and reads the result from the body's public fields, its
 * transform and its animator. Stick input reaches the physics one step late, so checks on steering
 * run at least two steps after a push.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Item.h"
#include "core/player/RigPlayerScene.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Quaternion.h"

using namespace engine;
using game::PlayerState;

namespace player_test {
namespace {

// PlaceAt dereferences player and body, so it may be called only after Load has set them.
class PlayerMovementTest : public RigPlayerScene {
protected:
    // Teleports the body and lets the ground probe see where it stands.
    void PlaceAt(Vector3 pos) {
        player->PlayerTeleport(pos, Quaternion::Identity());
        // Drops any speed carried from an earlier jump or fall, so the motion at the new place
        // starts from rest.
        body->inertiaVelocity = {};
        // Ground contact and the platform parent are refreshed by stepping, not by the teleport;
        // callers read isGround and Parent() straight after this.
        Step(1, kStepDt);
    }
};

TEST_F(PlayerMovementTest, AtRestOnTheGroundNoMoveIsMade) {
    Load();
    StopLook();
    Step(10, kStepDt);  // the first step, before any probe, falls by one step of gravity
    ASSERT_TRUE(body->isGround);
    // Taken only once the body has settled, and with the look stopped, since a turn of the body
    // would change its transform as well.
    const uint64_t version = BodyTransform().Version();
    Step(20, kStepDt);
    EXPECT_EQ(BodyTransform().Version(), version) << "the body was moved while at rest";
    EXPECT_EQ(body->moveVelocity, Vector3::Zero());
    EXPECT_EQ(BodyAnimator().GetFloat("Forward"), 0.0f);
    EXPECT_TRUE(BodyAnimator().GetBool("OnGround"));
}

// With a take-off speed of 10 and gravity of 10, the rise lasts 10 / 10 = 1 s and reaches 10 * 10
// / (2 * 10) = 5 units.
TEST_F(PlayerMovementTest, AJumpRisesForOneSecondWithTheDefaults) {
    Load();
    Step(10, kStepDt);
    input->OnJump(true);
    Step(1, kStepDt);
    input->OnJump(false);
    EXPECT_FLOAT_EQ(body->inertiaVelocity.y, 10.0f);
    // The base height is read after the jump step, so the rise is measured from the moment the
    // full take-off speed is set.
    const float start = BodyTransform().Position().y;
    std::vector<float> heights;
    // 75 steps are 1.5 s, well past the peak, so the highest sample lies inside the list and not
    // at its end. The speed by then is 10 - 15 = -5.
    for (int i = 0; i < 75; ++i) {
        Step(1, kStepDt);
        heights.push_back(BodyTransform().Position().y);
    }
    EXPECT_NEAR(body->inertiaVelocity.y, 10.0f - 10.0f * 75 * kStepDt, 1e-3f);
    const auto peak = std::max_element(heights.begin(), heights.end());
    // heights[0] is the height after one step, hence the + 1 when an index becomes a time.
    EXPECT_NEAR((peak - heights.begin() + 1) * kStepDt, 1.0f, 2 * kStepDt);
    // The tolerance covers stepping: summing 0.02 s moves gives about 4.9 or 5.1 instead of 5,
    // depending on whether gravity is applied before or after each move.
    EXPECT_NEAR(*peak - start, 5.0f, 0.25f);
}

TEST_F(PlayerMovementTest, HoldingJumpJumpsAgainOnlyAfterLanding) {
    Load();
    Step(10, kStepDt);
    input->OnJump(true);
    Step(1, kStepDt);
    EXPECT_FLOAT_EQ(body->inertiaVelocity.y, 10.0f);
    // The button is still held here. A second jump would set the speed back to 10, while gravity
    // alone brings it below.
    Step(1, kStepDt);
    EXPECT_LT(body->inertiaVelocity.y, 10.0f) << "a held button must not jump in mid-air";
}

TEST_F(PlayerMovementTest, WalkingOffALedgeFallsFromRestWithAirSteering) {
    Load();
    PlaceAt({0, 4, 51});
    ASSERT_TRUE(body->isGround);
    PushStick(1, 0);
    int frames = 0;
    // The cap of 200 frames (4 s) turns a body that never leaves the ledge into a failed assertion
    // instead of an endless loop.
    while (body->isGround && frames < 200) {
        Step(1, kStepDt);
        ++frames;
    }
    ASSERT_FALSE(body->isGround);
    Step(1, kStepDt);  // the first airborne step
    // One step of gravity is 10 * 0.02 = 0.2. A larger value would mean that fall speed had built
    // up while the body stood on the ground.
    EXPECT_NEAR(body->inertiaVelocity.y, -10.0f * kStepDt, 1e-5f);
    // In the air the walking speed of 7.5 is scaled by 1.5, giving 11.25.
    EXPECT_NEAR(body->moveVelocity.z, 1.5f * 7.5f, 1e-4f);
    EXPECT_NEAR(body->moveVelocity.y, -10.0f * kStepDt, 1e-5f);
    EXPECT_EQ(BodyTransform().Parent(), nullptr);
}

TEST_F(PlayerMovementTest, AirSteeringScale) {
    struct Case {
        const char* name;
        bool jumpFurther;
        float waitAfter;  // seconds before the check
        float scale;
    };
    const Case cases[] = {
        {"scene default", false, 0, 1.5f},
        {"jump further", true, 0, 2.0f},
        {"after jump further", true, 10.1f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        if (c.jumpFurther) player->JumpFurther();
        // The wait comes before the body is lifted, so the 505 steps of the last case pass on the
        // ground and not in a fall.
        Seconds(c.waitAfter);
        PlaceAt({0, 30, 0});
        PushStick(0, 1);  // sideways
        Step(2, kStepDt);
        ASSERT_FALSE(body->isGround);
        EXPECT_NEAR(body->moveVelocity.x, c.scale * 7.5f, 1e-4f);
        ReleaseStick();
    }
}

TEST_F(PlayerMovementTest, WalkingSteersAlongTheBodyAndSprintRaisesTheSpeed) {
    struct Case {
        bool sprint;
        float speed;
    };
    for (const Case& c : {Case{false, 7.5f}, Case{true, 11.25f}}) {
        SCOPED_TRACE(c.sprint ? "sprint" : "walk");
        Load();
        // With the body turned to +x, a forward push must show up in x and leave z at zero;
        // steering along world axes would fail both checks.
        BodyTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
        if (c.sprint) input->Sprint();
        Step(10, kStepDt);
        PushStick(1, 0);
        Step(2, kStepDt);
        EXPECT_FLOAT_EQ(body->currentspeed, c.speed);
        EXPECT_NEAR(body->moveVelocity.x, c.speed, 1e-3f);
        EXPECT_NEAR(body->moveVelocity.z, 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(BodyAnimator().GetFloat("Forward"), 1.0f);
        const float x = BodyTransform().Position().x;
        Step(10, kStepDt);
        // Ten steps are 0.2 s, so the body covers 1.5 units walking and 2.25 sprinting.
        EXPECT_NEAR(BodyTransform().Position().x - x, c.speed * 10 * kStepDt, 0.05f);
    }
}

TEST_F(PlayerMovementTest, StandingOnAPlatformRidesItUntilTheBodyLeavesIt) {
    Load();
    PlaceAt({-20, 0.5f, 0});
    EXPECT_EQ(BodyTransform().Parent(), &PlatformTransform());
    PlatformTransform().SetPosition({-20, -0.25f, 2});
    // No step runs between moving the platform and this check: the body follows purely because its
    // transform is a child of the platform's.
    EXPECT_TRUE(Vector3::Approx(BodyTransform().Position(), {-20, 0.5f, 2}, 1e-3f));

    PlaceAt({0, 0, 0});  // other ground
    EXPECT_EQ(BodyTransform().Parent(), nullptr);
    // The platform now stands at z = 2, so the body has to be placed there to land on it again.
    PlaceAt({-20, 0.5f, 2});
    ASSERT_EQ(BodyTransform().Parent(), &PlatformTransform());
    PlaceAt({-20, 20, 2});  // off the ground
    EXPECT_EQ(BodyTransform().Parent(), nullptr);
    EXPECT_FALSE(BodyAnimator().GetBool("OnGround"));
}

TEST_F(PlayerMovementTest, ChangeStateToSwimmingStopsTheWalkBlend) {
    Load();
    PushStick(1, 0);
    Step(3, kStepDt);
    // Makes sure the blend is running, or the zero after the state change would prove nothing.
    ASSERT_GT(BodyAnimator().GetFloat("Forward"), 0.0f);
    body->ChangeState(PlayerState::Swimming);
    EXPECT_EQ(body->playerState, PlayerState::Swimming);
    EXPECT_EQ(BodyAnimator().GetFloat("Forward"), 0.0f);
    // A marker value: if the repeated call ran the state's entry work again, it would be reset to
    // 0.
    BodyAnimator().SetFloat("Forward", 0.7f);
    body->ChangeState(PlayerState::Swimming);  // the same state changes nothing
    EXPECT_FLOAT_EQ(BodyAnimator().GetFloat("Forward"), 0.7f);
}

TEST_F(PlayerMovementTest, SwimmingUpCannotLiftTheBodyOutOfTheWater) {
    struct Case {
        const char* name;
        bool underWater;
        bool rises;
    };
    const Case cases[] = {{"under water", true, true}, {"above the surface", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        PlaceAt({0, 10, 0});
        body->ChangeState(PlayerState::Swimming);
        body->isUnderWater = c.underWater;
        // Set after PlaceAt, which clears this velocity.
        body->inertiaVelocity = {0, 3, 0};  // carried up from a jump into the water
        Camera().SetLocalRotation(Quaternion::Euler(-45, 0, 0));  // looking up
        StopLook();
        PushStick(1, 0);
        const float y = BodyTransform().Position().y;
        Step(10, kStepDt);
        EXPECT_EQ(BodyTransform().Position().y > y + 0.1f, c.rises);
        // The bound matters only above the surface, where no rise beyond rounding is allowed; 1000
        // merely switches it off for the case that should rise.
        EXPECT_LE(BodyTransform().Position().y, c.rises ? 1000.0f : y + 1e-4f);
        EXPECT_GT(BodyTransform().Position().z, 0.5f) << "the forward push still moves the body";
        EXPECT_EQ(Find(body->GetObject().Path() + "/FxSwim")->ActiveSelf(), c.underWater);
        // The decay is 5 per second, so 0.2 s takes 3 down to 2; the max keeps the expected value
        // from going below zero.
        EXPECT_NEAR(body->inertiaVelocity.y, std::max(0.0f, 3.0f - 5.0f * 10 * kStepDt), 1e-4f)
            << "swimming decays the carried velocity";
        EXPECT_EQ(body->playerState, PlayerState::Swimming);
        ReleaseStick();
    }
}

TEST_F(PlayerMovementTest, SwimmingEndsOnGroundOutOfTheWater) {
    Load();
    StopLook();
    // The body must already be known to stand on the ground, because swimming ends only when that
    // and being out of the water hold together.
    Step(5, kStepDt);
    body->ChangeState(PlayerState::Swimming);
    body->isUnderWater = false;
    const uint64_t version = BodyTransform().Version();
    Step(1, kStepDt);
    EXPECT_EQ(body->playerState, PlayerState::OnGround);
    EXPECT_EQ(BodyTransform().Version(), version) << "no move in the step that ends swimming";
}

TEST_F(PlayerMovementTest, ClimbingMovesAlongTheBodysUpAxisWithoutGravity) {
    Load();
    StopLook();
    Step(5, kStepDt);
    body->ChangeState(PlayerState::Climb);
    PushStick(1, 0);
    const float y = BodyTransform().Position().y;
    // The first of these steps still uses the old input; the second is the first to climb.
    Step(2, kStepDt);
    EXPECT_NEAR(body->moveVelocity.y, 7.5f, 1e-4f);
    EXPECT_FLOAT_EQ(BodyAnimator().GetFloat("Forward"), 1.0f);
    Step(28, kStepDt);
    // Together with the two steps above, 29 steps move at 7.5 * 0.02 = 0.15 each, about 4.35
    // units, which leaves room above the 3 asked for.
    EXPECT_GT(BodyTransform().Position().y, y + 3.0f);
    EXPECT_FALSE(body->isGround);
    EXPECT_TRUE(body->canChangeMove);

    ReleaseStick();
    // Uses up the last step that still carries the upward input, so the held height is read once
    // the body has stopped.
    Step(1, kStepDt);
    const float held = BodyTransform().Position().y;
    Step(10, kStepDt);
    EXPECT_NEAR(BodyTransform().Position().y, held, 1e-4f) << "no gravity while climbing";

    // Back down to the ground: the climb notices the landing once and makes no move then.
    PushStick(-1, 0);
    int frames = 0;
    while (!body->isGround && frames < 200) {
        Step(1, kStepDt);
        ++frames;
    }
    ASSERT_TRUE(body->isGround);
    const uint64_t version = BodyTransform().Version();
    Step(1, kStepDt);
    // canChangeMove is true while the climb is off the ground, and the step after landing clears
    // it together with isClimb.
    EXPECT_FALSE(body->canChangeMove);
    EXPECT_FALSE(body->isClimb);
    EXPECT_EQ(BodyTransform().Version(), version);
    EXPECT_EQ(body->playerState, PlayerState::Climb) << "only leaving the climb volume ends the mode";
}

TEST_F(PlayerMovementTest, KeyFPicksUpOnlyWhileThePickUpButtonIsShown) {
    struct Case {
        const char* name;
        float yaw;  // the body's heading; 0 looks at the crate
        int picked;
    };
    const Case cases[] = {{"aiming at the item", 0, 1}, {"looking away", 180, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        int picked = 0;
        FindComponent<game::Item>("Crate")->success.AddListener([&] { ++picked; });
        BodyTransform().SetRotation(Quaternion::Euler(0, c.yaw, 0));
        Step(2, kStepDt);
        // The expected count also tells whether the button should be visible, which ties the key
        // to the button in both cases.
        ASSERT_EQ(Find(kWalkPanel + "/PickUp")->ActiveSelf(), c.picked > 0);
        Input::Script().KeyDown(KeyCode::F);
        Step(1, kStepDt);
        Input::Script().KeyUp(KeyCode::F);
        // The extra frames would expose a single press that is counted more than once.
        Step(3, kStepDt);
        EXPECT_EQ(picked, c.picked);
        EXPECT_FALSE(log.Contains("", LogLevel::Error)) << log.Dump();
    }
}

TEST_F(PlayerMovementTest, WithoutControlTheBodyIsNotMovedEvenByGravity) {
    Load();
    PlaceAt({0, 20, 0});
    player->IsControl(false);
    Step(20, kStepDt);
    // Twenty steps of free fall would lower the body by about 0.84 units, far more than this
    // comparison allows.
    EXPECT_FLOAT_EQ(BodyTransform().Position().y, 20.0f);
}

}  // namespace
}  // namespace player_test
