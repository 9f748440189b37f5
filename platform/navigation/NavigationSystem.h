#pragma once
// Builds the navigation mesh of the loaded scene from its NavMeshSource colliders and answers path
// queries on it; moves the enabled NavAgents each frame after the game's updates.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/System.h"
#include "platform/math/Vector3.h"

namespace engine {

class NavAgent;
class NavMeshGate;
class NavMeshLink;
class NavMeshSource;

// How far from a point queries look for the mesh under it (half extents).
inline constexpr Vector3 kNavSnapExtents{2, 4, 2};

// The mesh build's agent and voxel sizes; read from the "navigation" block of project.json.
// Content may give cell sizes of kMinCell to kMaxCell metres, agent sizes up to kMaxAgentSize
// (a height above 0) and a slope above 0 and below 90 degrees.
struct NavigationSettings {
    static constexpr float kMinCell = 0.01f;
    static constexpr float kMaxCell = 10.0f;
    static constexpr float kMaxAgentSize = 100.0f;

    float cellSize = 0.3f;
    float cellHeight = 0.1f;
    float agentHeight = 2.0f;
    float agentRadius = 0.4f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;

    // Unknown keys, values that are no number and values out of range throw std::invalid_argument
    // naming the key.
    static NavigationSettings Parse(const nlohmann::json& j);
};

class NavigationSystem : public System {
public:
    NavigationSystem();
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // Straight-path corners from `from` to `to` (both snapped to the nearest polygon within
    // kNavSnapExtents); false with no mesh, no polygon near either end, or no full path.
    bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);
    bool SamplePosition(Vector3 p, float maxDistance, Vector3& hit);
    double LastBuildMilliseconds() const { return lastBuildMs_; }
    bool HasMesh();
    // Builds the mesh again from the sources enabled now (after sources were added or moved).
    void Rebuild();
    // Replaces the build settings; the next query rebuilds.
    void SetSettings(const NavigationSettings& settings);
    const NavigationSettings& Settings() const { return settings_; }
    int PolygonCount() const;

    void Animate(float scaledDt) override;
    void OnSceneUnloaded() override;
    void OnComponentDestroyed(Component& component) override;

    // Book-keeping for the components.
    void AddSource(NavMeshSource& source);
    void RemoveSource(NavMeshSource& source);
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    // A gate known at the build gets its own polygons; a removed (disabled) gate leaves them open
    // until it is added again.
    void AddGate(NavMeshGate& gate);
    void RemoveGate(NavMeshGate& gate);
    void AddLink(NavMeshLink& link);
    void RemoveLink(NavMeshLink& link);
    // Shuts or opens the gate's polygons as its `isOpen` says.
    void ApplyGate(NavMeshGate& gate);
    // How many polygons the gate holds in the current mesh (0 when it was not there at the build).
    int GatePolygons(const NavMeshGate& gate) const;

    // For agents: grows with every build or drop of the mesh, so agents know their polygon is stale.
    unsigned MeshVersion();
    // The nearest polygon to `p` within `halfExtents`; 0 when none.
    unsigned NearestPoly(Vector3 p, Vector3 halfExtents, Vector3& nearest);
    // Slides from `from` (on `poly`) towards `to` over the mesh; updates `poly`, returns the point
    // reached with its height on the surface.
    Vector3 MoveAlongSurface(unsigned& poly, Vector3 from, Vector3 to);

private:
    struct Impl;
    void EnsureBuilt();
    void Build();
    void ReadSettings();
    void SetGatePolygons(const NavMeshGate* gate, bool open);

    Engine* engine_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshSource*> sources_;
    std::vector<NavAgent*> agents_;
    std::vector<NavMeshGate*> gates_;
    std::vector<NavMeshLink*> links_;
    NavigationSettings settings_;
    bool settingsRead_ = false;
    bool dirty_ = true;
    unsigned version_ = 1;
    double lastBuildMs_ = 0;
    int listener_ = 0;
};

}  // namespace engine
