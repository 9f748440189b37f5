#pragma once
// A capsule collider along local X, Y or Z (`direction` 0/1/2); `height` includes both caps.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& t);
    ShapeField<float> radius = 0.5f;
    ShapeField<float> height = 2.0f;
    ShapeField<int> direction = 1;

protected:
    ColliderShape LocalShape() const override;
};

}  // namespace engine
