/*
 * Checks that the look camera can be unparented from a frozen player, shaken in place, and
 * parented again without jumping, after which it moves with the body.
 */
#include <gtest/gtest.h>

#include "tests/core/player/PlayerScene.h"

using namespace engine;
using namespace player_test;

namespace {

class LookCameraDetachTest : public PlayerScene {};

// The ending's death cut-scene takes the look camera off the frozen body for a while.
TEST_F(LookCameraDetachTest, AFrozenPlayersCameraLeavesTheBodyAndComesBackWhereItIs) {
    Load();
    player->IsControl(false);
    Transform& camera = Camera();
    const Vector3 position = camera.Position();
    const Quaternion rotation = camera.Rotation();
    camera.SetParent(nullptr, true);
    BodyTransform().SetPosition(BodyTransform().Position() + Vector3{3, 0, 0});
    body->cameracontrol->ShakeCam({20, 0, 20}, 0.5f, 10);
    // One second is twice the shake's half second, so the pose is compared after the shake has
    // finished.
    Seconds(1);
    EXPECT_NEAR((camera.Position() - position).Magnitude(), 0, 1e-4f) << "the body moved without it; the shake ended where it began";
    EXPECT_TRUE(Quaternion::Approx(camera.Rotation(), rotation, 1e-4f));

    // The body is still 3 units away when the camera is parented again, so the new offset is 3
    // units different. Moving the body back therefore leaves the camera at its starting position
    // minus 3, not at the start.
    camera.SetParent(&BodyTransform(), true);
    EXPECT_NEAR((camera.Position() - position).Magnitude(), 0, 1e-4f);
    BodyTransform().SetPosition(BodyTransform().Position() - Vector3{3, 0, 0});
    player->IsControl(true);
    Seconds(0.2f);
    EXPECT_NEAR((camera.Position() - (position - Vector3{3, 0, 0})).Magnitude(), 0, 1e-3f) << "it rides the body again";
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

}  // namespace
