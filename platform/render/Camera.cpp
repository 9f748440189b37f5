/*
 * Converts points between world, viewport and screen space from the camera's transform, its
 * vertical field of view and the engine's screen size. The screen versions only scale by the pixel
 * size and hand over to the viewport versions, which do the projection. A camera is in the render
 * system's list from OnEnable to OnDisable, and the main camera is searched for in that list.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/render/RenderSystem.h"

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

Ref<Camera> Camera::Main() {
    for (auto& ref : RenderSystem::Current().Cameras())
        if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled() && c->CompareTag("MainCamera")) return ref;
    // With no match the reference is empty, so callers must test it before use.
    return {};
}

void Camera::OnEnable() {
    RenderSystem::Current().AddCamera(*this);
}
void Camera::OnDisable() {
    RenderSystem::Current().RemoveCamera(*this);
}

int Camera::PixelWidth() const {
    return Engine::Current().Settings().screenWidth;
}
int Camera::PixelHeight() const {
    return Engine::Current().Settings().screenHeight;
}

float Camera::Aspect() const {
    const int h = PixelHeight();
    // Without a height there is no ratio to take, so 1 stands in; 1920 by 1080 gives about 1.78.
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

// Maps 0..1 to -1..1, then scales by half the view's height at depth 1. At 60 degrees tanY is
// about 0.577, so the top centre (0.5, 1) gives (0, 0.577, 1).
Vector3 Camera::LocalDirection(Vector2 viewport) const {
    const float tanY = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad);
    return {(2 * viewport.x - 1) * tanY * Aspect(), (2 * viewport.y - 1) * tanY, 1};
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 d = LocalDirection(viewport);
    const Quaternion rot = GetTransform().Rotation();
    // As d has depth 1, d * nearClipPlane lies on the near plane itself, for slanted rays too.
    return Ray(GetTransform().Position() + rot * (d * nearClipPlane), rot * d);
}

// Needs a screen width and height above zero, since it divides by both.
Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight())});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local =
        Quaternion::Inverse(GetTransform().Rotation()) * (world - GetTransform().Position());
    // On the camera's own plane the projection is undefined; keep it finite.
    const float z = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
    const float tanY = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad);
    const float x = local.x / (z * tanY * Aspect());
    const float y = local.y / (z * tanY);
    // Returns the real depth, not the adjusted z, so its sign still tells front from behind. At 60
    // degrees a local point (0, 0.577, 1) gives y = 1, the top edge.
    return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 d = LocalDirection({viewport.x, viewport.y});
    // viewport.z is depth along the camera's forward axis, not straight-line distance, which is
    // what makes this undo WorldToViewportPoint.
    return GetTransform().Position() + GetTransform().Rotation() * (d * viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(PixelWidth()),
                                 screen.y / static_cast<float>(PixelHeight()), screen.z});
}

}  // namespace engine
