#pragma once
// A doorway on the navigation mesh: its box (in its object's space) gets polygons of its own when
// the mesh is built, and closing the gate takes them out of every path and agent move until it
// opens again, without a rebuild.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector3.h"

namespace engine {

class NavMeshGate : public Behaviour {
public:
    static void Describe(TypeBuilder<NavMeshGate>& t);

    // Full edge lengths and centre of the doorway's box; it should span the whole opening and the
    // wall's depth, so that no path through the opening misses it.
    Vector3 size{2, 3, 1};
    Vector3 center{0, 1.5f, 0};
    bool isOpen = false;

    void Open() { SetOpen(true); }
    void Close() { SetOpen(false); }
    void SetOpen(bool open);
    bool IsOpen() const { return isOpen; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
