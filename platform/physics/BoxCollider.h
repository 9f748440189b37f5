#pragma once
// A box collider: `size` is the full edge length on each local axis, before scale.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& t);
    ShapeField<Vector3> size = Vector3{1, 1, 1};

protected:
    ColliderShape LocalShape() const override;
};

}  // namespace engine
