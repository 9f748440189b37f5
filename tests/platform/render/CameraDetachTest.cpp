/*
 * Follows one camera through a detach, a flight in world space and a return to its parent,
 * comparing its world pose after each stage. The pose recorded at the start is the reference for
 * both the detach and the final homecoming, so the body must be put back where it began before the
 * last comparison. The parent is moved, turned and scaled, which makes a mix-up of local and world
 * values show.
 */
#include <gtest/gtest.h>

#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

// A cut-scene takes the camera off the body, flies it about in the world, and gives it back.
class CameraDetachTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        EngineFixture::SetUp();
        // With the body scaled by 2 and turned by 70 degrees, the camera's offset (0, 0.8, 0.1)
        // becomes about (0.19, 1.6, 0.07) in the world, so its local and world poses differ
        // clearly.
        const json scene = {
            {"objects",
             {{{"name", "Body"},
               {"position", {5, 0, -3}},
               {"rotation", {0, 70, 0}},
               {"scale", {2, 2, 2}},
               {"children",
                {{{"name", "Camera"},
                  {"tag", "MainCamera"},
                  {"position", {0, 0.8, 0.1}},
                  {"rotation", {-20, 0, 0}},
                  {"components", {{{"type", "Camera"}}}}}}}}}}};
        ASSERT_TRUE(LoadScene(scene)) << log.Dump();
    }

    Transform& Body() { return Find("Body")->GetTransform(); }
    // The camera's path changes with its parent, so it is looked up anew on each call, under the
    // body first and then as a root.
    Transform& Cam() { return Find("Body/Camera") ? Find("Body/Camera")->GetTransform() : Find("Camera")->GetTransform(); }

    // Compared with a tolerance, since converting a pose into and out of a parent's space rounds.
    static void ExpectPose(const Transform& t, Vector3 position, Quaternion rotation) {
        EXPECT_NEAR((t.Position() - position).Magnitude(), 0, 1e-4f);
        EXPECT_TRUE(Quaternion::Approx(t.Rotation(), rotation, 1e-4f));
    }
};

TEST_F(CameraDetachTest, DetachingAndReattachingKeepTheWorldPose) {
    // Kept as a pointer to show later that the very same component survives both changes of
    // parent.
    Camera* camera = FindComponent<Camera>("Body/Camera");
    const Vector3 position = Cam().Position();
    const Quaternion rotation = Cam().Rotation();
    const Vector3 scale = Cam().LossyScale();

    Cam().SetParent(nullptr, true);
    EXPECT_EQ(Find("Body/Camera"), nullptr);
    ASSERT_NE(Find("Camera"), nullptr) << "a root of the same scene";
    ExpectPose(Cam(), position, rotation);
    EXPECT_NEAR((Cam().LossyScale() - scale).Magnitude(), 0, 1e-4f);
    EXPECT_EQ(Camera::Main().Get(), camera) << "still the camera that shows the game";

    // Moves the former parent: a camera still tied to it would be dragged along.
    Body().SetPosition({-4, 0, 9});
    Body().SetRotation(Quaternion::Euler(0, -30, 0));
    Step(1);
    ExpectPose(Cam(), position, rotation);

    // Flown to a pose of the cut-scene in world space.
    Tweens::Move(Cam(), {1, 6, 2}, 0.5f);
    Tweens::Rotate(Cam(), {30, 180, 0}, 0.5f);
    // Must outlast the half-second tweens, so the pose is read after both have ended.
    Step(31);
    ExpectPose(Cam(), {1, 6, 2}, Quaternion::Euler(30, 180, 0));

    Cam().SetParent(&Body(), true);
    ASSERT_NE(Find("Body/Camera"), nullptr);
    ExpectPose(Cam(), {1, 6, 2}, Quaternion::Euler(30, 180, 0));
    // Checks the rewritten local position. From the body at (-4, 0, 9), turned by -30 degrees and
    // scaled by 2, the point (1, 6, 2) is about (0.42, 3, -4.28) locally.
    EXPECT_NEAR((Body().TransformPoint(Cam().LocalPosition()) - Vector3{1, 6, 2}).Magnitude(), 0, 1e-4f);

    // Back on the body it follows it again, and local tweens bring it home.
    Tweens::LocalMove(Cam(), {0, 0.8f, 0.1f}, 0.5f);
    Tweens::LocalRotate(Cam(), {-20, 0, 0}, 0.5f);
    Step(31);
    // Restores the body's first pose, so the camera's original local values must give the recorded
    // world pose again.
    Body().SetPosition({5, 0, -3});
    Body().SetRotation(Quaternion::Euler(0, 70, 0));
    Step(1);
    ExpectPose(Cam(), position, rotation);
    EXPECT_EQ(Camera::Main().Get(), camera);
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

}  // namespace
