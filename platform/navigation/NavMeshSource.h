#pragma once
// Marks its object's colliders as input to the scene's navigation mesh: walkable ground, or an
// obstacle that agents path around.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {

class NavMeshSource : public Behaviour {
public:
    static void Describe(TypeBuilder<NavMeshSource>& t);

    bool walkable = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
