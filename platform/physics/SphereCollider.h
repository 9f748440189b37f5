#pragma once
// A sphere collider; a non-uniform scale uses the largest axis.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& t);
    ShapeField<float> radius = 0.5f;

protected:
    ColliderShape LocalShape() const override;
};

}  // namespace engine
