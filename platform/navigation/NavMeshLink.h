#pragma once
// A way the mesh cannot see: a jump down into a basin or a drop off a ledge. Paths may go from its
// object's position to its `end` (and back only when `bidirectional`), where the body then makes
// its own way, falling or swimming.
#include "platform/Component.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace engine {

class NavMeshLink : public Behaviour {
public:
    static void Describe(TypeBuilder<NavMeshLink>& t);

    Ref<Transform> end;
    bool bidirectional = false;
    // How far from each end the mesh may be for the link to join it.
    float radius = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
