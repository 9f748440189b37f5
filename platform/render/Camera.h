#pragma once
// A perspective camera: vertical field of view, clip planes, and conversions between world,
// viewport (0..1) and screen points. The screen is the project's reference size, in pixels from
// the bottom-left corner. Nothing is drawn.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class Camera : public Behaviour {
public:
    static void Describe(TypeBuilder<Camera>& t);

    // The first enabled camera (in creation order) on an active object tagged "MainCamera".
    static Ref<Camera> Main();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // Rays start on the near plane and pass through the point.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;
    // x, y on the screen (or viewport); z is the distance in front of the camera, negative behind it.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The inverse: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

private:
    // The camera-space direction through a viewport point, at depth 1.
    Vector3 LocalDirection(Vector2 viewport) const;
};

}  // namespace engine
