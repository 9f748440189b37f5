/*
 * Checks how a camera maps screen points to world rays and back, which camera counts as the main
 * one, and how renderers share or copy materials. Cameras are created directly in code, while the
 * material test loads content and a scene because sharing and scene lighting start there. That
 * test ends by loading a second scene, which replaces the objects it looked at before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        EngineFixture::SetUp();
    }

    // The default tag makes the new camera a candidate for Camera::Main; pass another tag to keep
    // it out.
    Camera& NewCamera(const std::string& name, const std::string& tag = "MainCamera") {
        Object& o = Engine().CreateObject(name);
        o.SetTag(tag);
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenPointToRayThroughTheCentreAndTheCorners) {
    // 1920 x 1080 reference screen, 60 degrees vertical: the top edge is 30 degrees up.
    const float tanY = std::tan(30 * Mathf::kDeg2Rad);
    // The horizontal extent follows from the aspect ratio: tanY is about 0.577, so tanX is about
    // 1.026.
    const float tanX = tanY * 1920.0f / 1080.0f;
    struct Case {
        const char* name;
        Vector3 euler;
        Vector2 screen;
        Vector3 direction;  // unnormalised
    };
    // Screen points count from the bottom-left corner, so y = 1080 is the top edge. A turn of 90
    // degrees swings forward from +z to +x, which is why the last case expects (1, tanY, 0).
    const Case cases[] = {
        {"centre", {0, 0, 0}, {960, 540}, {0, 0, 1}},
        {"bottom-left corner", {0, 0, 0}, {0, 0}, {-tanX, -tanY, 1}},
        {"top-right corner", {0, 0, 0}, {1920, 1080}, {tanX, tanY, 1}},
        {"centre of a camera turned right", {0, 90, 0}, {960, 540}, {1, 0, 0}},
        {"top edge of a camera turned right", {0, 90, 0}, {960, 1080}, {1, tanY, 0}},
    };
    Camera& cam = NewCamera("Main Camera");
    // Off the origin, so a ray that ignored the camera's position would fail the near-plane check.
    cam.GetTransform().SetPosition({1, 2, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam.GetTransform().SetEulerAngles(c.euler);
        const Ray ray = cam.ScreenPointToRay(c.screen);
        EXPECT_TRUE(Vector3::Approx(ray.direction, c.direction.Normalized()))
            << ray.direction.x << ", " << ray.direction.y << ", " << ray.direction.z;
        const Vector3 onNear =
            Vector3{1, 2, 3} + cam.GetTransform().Rotation() * Vector3{0, 0, cam.nearClipPlane};
        // The ray's origin may lie anywhere on the near plane, so only its offset along the
        // forward axis must vanish, not the whole difference.
        EXPECT_NEAR(Vector3::Dot(ray.origin - onNear, cam.GetTransform().Forward()), 0, 1e-5)
            << "starts on the near plane";
        // The inverse mapping: a point 10 units along the ray must project back to the pixel it
        // came from, within a hundredth of a pixel.
        const Vector3 back = cam.WorldToScreenPoint(ray.GetPoint(10));
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_FALSE(Camera::Main());
    // Created first but without the tag, so being first is not enough.
    NewCamera("Drone", "Untagged");
    Camera& first = NewCamera("Player");
    Camera& second = NewCamera("Cutscene");
    EXPECT_EQ(Camera::Main().Get(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main().Get(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main().Get(), &first) << "creation order, not enabling order";
    // Rules out the last two candidates in different ways: one has an inactive object, though its
    // component is enabled, and the other loses its tag.
    first.GetObject().SetActive(false);
    second.GetObject().SetTag("Untagged");
    EXPECT_FALSE(Camera::Main());
}

TEST_F(CameraTest, RendererMaterialCopiesStayOnTheirRenderer) {
    // Must be in the content before the scene loads, because the renderers refer to the material
    // by name.
    content->AddFile("assets/Lamp.json", {{"type", "Material"},
                                          {"color", {1, 1, 0}},
                                          {"floats", {{{"name", "_Glossiness"}, {"value", 0.25}}}},
                                          {"keywords", {"_EMISSION"}}});
    // Names the same material in both slots, and both objects use this component, so four slots
    // point at one asset.
    const json renderer = {{"type", "Renderer"}, {"materials", {"Lamp", "Lamp"}}};
    const json lighting = {
        {"type", "SceneLighting"}, {"ambientMode", "Flat"}, {"ambientLight", {0.5, 0.5, 0.5}}};
    const json scene = {{"objects",
                         {{{"name", "A"}, {"components", {renderer}}},
                          {{"name", "B"}, {"components", {renderer}}},
                          {{"name", "Lights"}, {"components", {lighting}}}}}};
    ASSERT_TRUE(LoadScene(scene)) << log.Dump();
    auto* a = FindComponent<Renderer>("A");
    auto* b = FindComponent<Renderer>("B");
    ASSERT_EQ(a->MaterialCount(), 2);
    EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial()) << "content materials are shared";
    EXPECT_TRUE(a->SharedMaterial()->IsKeywordEnabled("_EMISSION"));
    EXPECT_FLOAT_EQ(a->SharedMaterial()->GetFloat("_Glossiness"), 0.25f);

    // GetMaterial gives this renderer its own copy, so the red stays on A. B still reads the
    // shared yellow, with alpha 1 filled in for a colour given as three numbers.
    a->GetMaterial()->SetColor(Color::Red());
    EXPECT_EQ(a->GetMaterial()->GetColor(), Color::Red());
    EXPECT_EQ(b->SharedMaterial()->GetColor(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(a->GetMaterial(), a->GetMaterial()) << "one copy per slot";

    // Swapping a slot the way the card reader does: copy the list, change one, set it back.
    auto slots = b->GetMaterials();
    // Changes the local list only; B takes it over with SetMaterials.
    slots[1] = std::make_shared<Material>("Done");
    b->SetMaterials(slots);
    EXPECT_EQ(b->SharedMaterials()[1]->Name(), "Done");

    EXPECT_EQ(RenderSettings::AmbientMode(), AmbientLightMode::Flat);
    EXPECT_EQ(RenderSettings::AmbientLight(), (Color{0.5f, 0.5f, 0.5f, 1}));
    // The second scene has no lighting component, so the Flat mode would still be there if
    // settings leaked from one scene to the next.
    ASSERT_TRUE(LoadScene({{"objects", json::array()}}, "Other"));
    EXPECT_EQ(RenderSettings::AmbientMode(), AmbientLightMode::Skybox)
        << "each scene starts from the defaults";
}

}  // namespace
