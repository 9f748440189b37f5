/*
 * Keeps the scene's navigation mesh and answers path and position queries on it. Components
 * register in plain lists; Build feeds the enabled ones to the builder, takes over the new mesh
 * and records which polygons belong to each gate. It runs after every scene load, and the queries
 * that go through EnsureBuilt run it too when dirty_ is set. Opening or closing a gate only
 * changes polygon flags that the shared filter tests, so paths change without a rebuild. All
 * searches share one query object and its buffers, so they must not run at the same time.
 */
#include "platform/navigation/NavigationSystem.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/navigation/NavMeshLink.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace engine {

namespace {
// A corridor longer than this is cut short of the target, and FindPath then reports the target as
// unreachable.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kMaxGatePolys = 256;  // polygons overlapping a gate's bounds, its own among them

// A component that registers twice still has one entry, so a single removal is enough.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// The destroyed object is known only as a Component, so each item is cast up to that base before
// the addresses are compared.
template <class T>
void Forget(std::vector<T*>& list, const Component& component) {
    std::erase_if(list, [&](T* item) { return static_cast<const Component*>(item) == &component; });
}
}  // namespace

// Starts from the defaults and overwrites only the keys that are present. An unknown key, a value
// that is not a number or one out of range throws std::invalid_argument, so the caller never gets
// a half-read result.
NavigationSettings NavigationSettings::Parse(const nlohmann::json& j) {
    // The ranges keep the voxel grid sane: a cell of 1e-5 m would need billions of cells per metre.
    struct Range {
        const char* key;
        // A pointer to member, so that one loop can check and store every setting.
        float NavigationSettings::*field;
        float lo, hi;
        // True when the bound itself is refused: an agentHeight of 0 is out of range, while an
        // agentRadius of 0 is allowed.
        bool loOpen, hiOpen;
    };
    static const Range ranges[] = {
        {"cellSize", &NavigationSettings::cellSize, kMinCell, kMaxCell, false, false},
        {"cellHeight", &NavigationSettings::cellHeight, kMinCell, kMaxCell, false, false},
        {"agentHeight", &NavigationSettings::agentHeight, 0, kMaxAgentSize, true, false},
        {"agentRadius", &NavigationSettings::agentRadius, 0, kMaxAgentSize, false, false},
        {"maxClimb", &NavigationSettings::maxClimb, 0, kMaxAgentSize, false, false},
        {"maxSlope", &NavigationSettings::maxSlope, 0, 90, true, true},
    };
    NavigationSettings s;
    if (!j.is_object()) throw std::invalid_argument("\"navigation\" must be an object");
    for (auto& [k, v] : j.items()) {
        const Range* r = nullptr;
        for (const Range& candidate : ranges)
            if (k == candidate.key) r = &candidate;
        if (!r) throw std::invalid_argument("unknown navigation setting \"" + k + "\"");
        if (!v.is_number()) throw std::invalid_argument("navigation setting \"" + k + "\" must be a number");
        // Checked as a double before it is narrowed, so a value too large for a float, such as
        // 1e300, is refused here and never reaches the cast.
        const double d = v.get<double>();
        const bool inside = std::isfinite(d) && (r->loOpen ? d > r->lo : d >= r->lo) && (r->hiOpen ? d < r->hi : d <= r->hi);
        if (!inside) {
            char range[96];
            // For maxSlope this reads "above 0 to 90 (not included)".
            std::snprintf(range, sizeof range, "%s%g to %g%s", r->loOpen ? "above " : "", static_cast<double>(r->lo),
                          static_cast<double>(r->hi), r->hiOpen ? " (not included)" : "");
            throw std::invalid_argument("navigation setting \"" + k + "\" is out of range: " + v.dump() +
                                        " (it must be " + range + ")");
        }
        s.*(r->field) = static_cast<float>(d);
    }
    return s;
}

// Owns the mesh and the query. The references in gatePolys are only good for the mesh they were
// read from, so Drop discards both together.
struct NavigationSystem::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavMeshBuilder builder;
    int polygons = 0;
    // Scratch space reused by every FindPath; `straight` holds three floats per corner.
    std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> straight = std::vector<float>(kMaxCorners * 3);
    // The polygons of each gate known at the last build.
    std::vector<std::pair<const NavMeshGate*, std::vector<dtPolyRef>>> gatePolys;

    Impl() {
        query = dtAllocNavMeshQuery();
        // A polygon must carry the walk flag and must not carry the closed one. A closed gate's
        // polygons have both, and the exclusion wins.
        filter.setIncludeFlags(NavMeshBuilder::kWalkFlag);
        filter.setExcludeFlags(NavMeshBuilder::kClosedFlag);
    }
    ~Impl() {
        Drop();
        dtFreeNavMeshQuery(query);
    }
    // The query still refers to the old mesh after this, so `mesh` has to be checked before the
    // query is used.
    void Drop() {
        dtFreeNavMesh(mesh);
        mesh = nullptr;
        polygons = 0;
        gatePolys.clear();
    }
    // The polygons of `area` whose centre lies inside the gate's oriented box.
    std::vector<dtPolyRef> GatePolysIn(Vector3 c, Quaternion rotation, Vector3 h, unsigned char area) const {
        // The box's half axes turned into world space; the sums of their absolute parts below give
        // the upright box around it. Half extents of 1 by 0.5 turned 45 degrees about y reach
        // about 1.06 along both x and z.
        const Vector3 ax = rotation * Vector3{h.x, 0, 0}, ay = rotation * Vector3{0, h.y, 0},
                      az = rotation * Vector3{0, 0, h.z};
        const float centre[3] = {c.x, c.y, c.z};
        const float extents[3] = {std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x),
                                  std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y) + 1,
                                  std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z)};
        // Accepts polygons with any flag, closed ones too: while Build goes through the gates,
        // those handled earlier may already be shut.
        dtQueryFilter every;
        every.setIncludeFlags(0xffff);
        std::vector<dtPolyRef> found(kMaxGatePolys), inside;
        int n = 0;
        if (dtStatusFailed(query->queryPolygons(centre, extents, &every, found.data(), &n, kMaxGatePolys))) return {};
        const Quaternion toLocal = Quaternion::Inverse(rotation);
        for (int i = 0; i < n; ++i) {
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            if (dtStatusFailed(mesh->getTileAndPolyByRef(found[static_cast<size_t>(i)], &tile, &poly)) ||
                poly->getArea() != area || poly->vertCount == 0)
                continue;
            Vector3 mid;
            for (unsigned v = 0; v < poly->vertCount; ++v) {
                const float* p = &tile->verts[poly->verts[v] * 3];
                mid = mid + Vector3{p[0], p[1], p[2]};
            }
            mid = mid * (1.0f / static_cast<float>(poly->vertCount));
            // Back in the gate's own space the oriented box is a plain range check. Height is left
            // to the wider lookup above, since the surface may lie a little off the box. The test
            // also tells apart gates that share an area number.
            const Vector3 local = toLocal * (mid - c);
            if (std::abs(local.x) <= h.x + 0.01f && std::abs(local.z) <= h.z + 0.01f)
                inside.push_back(found[static_cast<size_t>(i)]);
        }
        return inside;
    }
    // Null for a gate the last build did not know. The pointer goes into gatePolys, so it must not
    // be kept across a change to that vector.
    std::vector<dtPolyRef>* PolysOf(const NavMeshGate* gate) {
        for (auto& [g, polys] : gatePolys)
            if (g == gate) return &polys;
        return nullptr;
    }
};

NavigationSystem::NavigationSystem() : engine_(&Engine::Current()), impl_(std::make_unique<Impl>()) {
    // Built right after each scene load, once every source of the scene is enabled (a lazy build
    // during the load would miss the later ones). The engine destroys its systems before its
    // scene manager, so the listener can be removed in the destructor.
    listener_ = engine_->Scenes().AddLoadedListener([this](const std::string&) { Build(); });
}

NavigationSystem::~NavigationSystem() { engine_->Scenes().RemoveLoadedListener(listener_); }

void NavigationSystem::ReadSettings() {
    // Set before anything can fail, so a missing or faulty file is not read again at each build.
    settingsRead_ = true;
    Content* content = engine_->GetContent();
    if (!content || !content->Exists("settings/project.json")) return;
    // Parse throws before the assignment takes place, so a bad entry leaves settings_ whole.
    try {
        const nlohmann::json& project = content->ReadJson("settings/project.json");
        if (project.is_object() && project.contains("navigation"))
            settings_ = NavigationSettings::Parse(project["navigation"]);
    } catch (const std::exception& e) {
        Log::Error(std::string("settings/project.json: ") + e.what() + "; navigation uses its defaults");
    }
}

void NavigationSystem::SetSettings(const NavigationSettings& settings) {
    settings_ = settings;
    // Keeps the next Build from replacing these settings with the ones in the project file.
    settingsRead_ = true;
    dirty_ = true;
}

// Joining or leaving the list does not touch the present mesh; the change counts from the next
// build.
void NavigationSystem::AddSource(NavMeshSource& source) { AddOnce(sources_, source); }
void NavigationSystem::RemoveSource(NavMeshSource& source) { std::erase(sources_, &source); }
void NavigationSystem::AddAgent(NavAgent& agent) { AddOnce(agents_, agent); }
void NavigationSystem::RemoveAgent(NavAgent& agent) { std::erase(agents_, &agent); }

// For a gate the last build knew, this brings back its shut state. For a new one there are no
// polygons yet, and ApplyGate does nothing.
void NavigationSystem::AddGate(NavMeshGate& gate) {
    AddOnce(gates_, gate);
    ApplyGate(gate);
}

// The gate keeps its polygons (until it is destroyed or the mesh rebuilt), so that switched on
// again it shuts them as before.
void NavigationSystem::RemoveGate(NavMeshGate& gate) {
    std::erase(gates_, &gate);
    // A disabled gate lets everything through whatever isOpen says; the field keeps its value for
    // the next time it is enabled.
    SetGatePolygons(&gate, true);
}

void NavigationSystem::AddLink(NavMeshLink& link) { AddOnce(links_, link); }
void NavigationSystem::RemoveLink(NavMeshLink& link) { std::erase(links_, &link); }

void NavigationSystem::ApplyGate(NavMeshGate& gate) { SetGatePolygons(&gate, gate.isOpen); }

// Zero both for a gate the last build did not know and for one whose box caught no polygon.
int NavigationSystem::GatePolygons(const NavMeshGate& gate) const {
    const std::vector<dtPolyRef>* polys = impl_->PolysOf(&gate);
    return polys ? static_cast<int>(polys->size()) : 0;
}

void NavigationSystem::SetGatePolygons(const NavMeshGate* gate, bool open) {
    const std::vector<dtPolyRef>* polys = impl_->PolysOf(gate);
    if (!impl_->mesh || !polys) return;
    for (dtPolyRef ref : *polys) {
        unsigned short flags = 0;
        if (dtStatusFailed(impl_->mesh->getPolyFlags(ref, &flags))) continue;
        // Only the closed bit changes, because the walk flag has to survive: closing turns 1 into
        // 3, opening turns 3 back into 1, and repeating either changes nothing.
        flags = open ? static_cast<unsigned short>(flags & ~NavMeshBuilder::kClosedFlag)
                     : static_cast<unsigned short>(flags | NavMeshBuilder::kClosedFlag);
        impl_->mesh->setPolyFlags(ref, flags);
    }
}

// Takes any component and clears it from every list that could hold it. The gatePolys entry must
// go as well, since it is found by address and a later gate at the same address would take over
// its polygons.
void NavigationSystem::OnComponentDestroyed(Component& component) {
    Forget(sources_, component);
    Forget(agents_, component);
    Forget(gates_, component);
    Forget(links_, component);
    std::erase_if(impl_->gatePolys,
                  [&](const auto& e) { return static_cast<const Component*>(e.first) == &component; });
}

void NavigationSystem::OnSceneUnloaded() {
    impl_->Drop();
    dirty_ = true;
    // Polygon numbers handed out so far are void now, and a changed version lets their holders
    // notice.
    ++version_;
}

void NavigationSystem::Rebuild() { Build(); }

void NavigationSystem::EnsureBuilt() {
    if (dirty_) Build();
}

bool NavigationSystem::HasMesh() {
    EnsureBuilt();
    return impl_->mesh != nullptr;
}

int NavigationSystem::PolygonCount() const { return impl_->polygons; }

// Builds first when needed, so the number belongs to the mesh that the next query will use.
unsigned NavigationSystem::MeshVersion() {
    EnsureBuilt();
    return version_;
}

// The old mesh is dropped before the new one is made, so a build that stops early leaves no mesh
// and queries fail instead of answering from old ground.
void NavigationSystem::Build() {
    if (!settingsRead_) ReadSettings();
    // Cleared before the work, so a build that fails or finds no sources is not tried again by
    // every query.
    dirty_ = false;
    ++version_;
    impl_->Drop();
    const auto start = std::chrono::steady_clock::now();

    NavMeshBuilder& b = impl_->builder;
    b.Clear();
    std::vector<Ref<Collider>> colliders;
    for (NavMeshSource* src : sources_) {
        if (!src->IsActiveAndEnabled()) continue;
        colliders = src->GetObject().GetComponents<Collider>();
        for (auto& ref : colliders) {
            Collider* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled() || c->isTrigger) continue;
            if (dynamic_cast<BoxCollider*>(c)) {
                const ColliderGeometry g = c->Geometry();
                b.AddBox(g.position, g.rotation, g.halfExtents, src->walkable);
            } else {
                // Any other shape counts as its upright world box, so a round obstacle also blocks
                // the corners of the square around it.
                const Bounds bounds = c->WorldBounds();
                b.AddBox(bounds.center, Quaternion::Identity(), bounds.extents, src->walkable);
            }
        }
    }
    // Links and gates add no geometry, so without sources there is nothing to build; this is not
    // treated as an error.
    if (b.Empty()) {
        lastBuildMs_ = 0;
        return;
    }
    // A link without an end leads nowhere and is skipped. Positions are read here, so a link moved
    // later counts only from the next build.
    for (NavMeshLink* link : links_)
        if (link->IsActiveAndEnabled() && link->end)
            b.AddLink(link->GetObject().GetTransform().Position(), link->end->Position(), link->radius,
                      link->bidirectional);
    // Each gate's box, in world space, with an area of its own (they wrap past the last one:
    // gates that far apart never touch).
    struct GateBox {
        NavMeshGate* gate;
        Vector3 center, halfExtents;
        Quaternion rotation;
        unsigned char area;
    };
    // Held until the mesh exists, because the polygons are looked up with the same box and area
    // that went to the builder.
    std::vector<GateBox> gateBoxes;
    for (NavMeshGate* gate : gates_) {
        if (!gate->IsActiveAndEnabled()) continue;
        const Transform& t = gate->GetObject().GetTransform();
        const Vector3 scale = t.LossyScale();
        const Vector3 size = Vector3::Scale(gate->size, scale);
        // A mirrored object has a negative scale, and a negative half length would fail every
        // inside test. A size of 2 at scale -1.5 gives 1.5.
        const Vector3 h = Vector3{std::abs(size.x), std::abs(size.y), std::abs(size.z)} * 0.5f;
        const Vector3 c = t.Position() + t.Rotation() * Vector3::Scale(gate->center, scale);
        // The first gate gets 1, the 62nd gets 62 and the 63rd gets 1 again, so the number never
        // meets 0, the unwalkable area, or 63, ordinary ground.
        const auto area = static_cast<unsigned char>(1 + gateBoxes.size() % NavMeshBuilder::kMaxGateArea);
        gateBoxes.push_back({gate, c, h, t.Rotation(), area});
        b.AddGate(c, t.Rotation(), h, area);
    }
    std::string error;
    int polygons = 0;
    dtNavMesh* mesh = b.Build(settings_, polygons, error);
    if (!mesh) {
        Log::Warning("Navigation mesh not built: " + error);
        return;
    }
    // 4096 is the most nodes one search may use; a search that runs out yields a partial path,
    // which FindPath rejects. The mesh is stored only after this succeeds, so on failure it is
    // freed here.
    if (dtStatusFailed(impl_->query->init(mesh, 4096))) {
        dtFreeNavMesh(mesh);
        Log::Error("Navigation query could not be initialised");
        return;
    }
    impl_->mesh = mesh;
    impl_->polygons = polygons;
    // Needs impl_->mesh to be set already. Fresh polygons are all open, so each gate's state has
    // to be applied again after every build.
    for (const GateBox& g : gateBoxes) {
        impl_->gatePolys.emplace_back(g.gate, impl_->GatePolysIn(g.center, g.rotation, g.halfExtents, g.area));
        ApplyGate(*g.gate);
    }
    lastBuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char line[96];
    std::snprintf(line, sizeof line, "Navigation mesh built: %d polygons", polygons);
    Log::Debug(line);
    std::snprintf(line, sizeof line, "Navigation mesh build: %.2f ms", lastBuildMs_);
    Log::Timing(line);
}

unsigned NavigationSystem::NearestPoly(Vector3 p, Vector3 halfExtents, Vector3& nearest) {
    EnsureBuilt();
    if (!impl_->mesh) return 0;
    const float c[3] = {p.x, p.y, p.z};
    const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    float out[3];
    // The lookup can succeed without finding a polygon, so the reference is tested too. `nearest`
    // is written only on success, and closed gates are passed over by the filter.
    if (dtStatusFailed(impl_->query->findNearestPoly(c, e, &impl_->filter, &ref, out)) || !ref) return 0;
    nearest = {out[0], out[1], out[2]};
    return ref;
}

bool NavigationSystem::SamplePosition(Vector3 p, float maxDistance, Vector3& hit) {
    if (maxDistance < 0) return false;
    Vector3 nearest;
    if (!NearestPoly(p, {maxDistance, maxDistance, maxDistance}, nearest)) return false;
    // The search covers a cube, whose corners lie beyond the distance: with a limit of 1, a hit
    // 0.9 away on both x and z is 1.27 away and is refused.
    if ((nearest - p).Magnitude() > maxDistance) return false;
    hit = nearest;
    return true;
}

// Works in two stages: findPath gives a corridor of polygons between the snapped ends, and
// findStraightPath pulls it tight into corners. `corners` stays empty whenever the result is
// false.
bool NavigationSystem::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    corners.clear();
    Vector3 start, end;
    const dtPolyRef startRef = NearestPoly(from, kNavSnapExtents, start);
    const dtPolyRef endRef = startRef ? NearestPoly(to, kNavSnapExtents, end) : 0;
    if (!startRef || !endRef) return false;
    Impl& m = *impl_;
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {end.x, end.y, end.z};
    int count = 0;
    if (dtStatusFailed(m.query->findPath(startRef, endRef, s, e, &m.filter, m.path.data(), &count, kMaxPathPolys)) ||
        count == 0 || m.path[static_cast<size_t>(count - 1)] != endRef)
        return false;  // a partial path ends somewhere else: the target is not reachable
    int n = 0;
    if (dtStatusFailed(m.query->findStraightPath(s, e, m.path.data(), count, m.straight.data(), nullptr, nullptr,
                                                 &n, kMaxCorners)) ||
        n == 0)
        return false;
    for (int i = 0; i < n; ++i) {
        const float* v = &m.straight[static_cast<size_t>(i) * 3];
        corners.push_back({v[0], v[1], v[2]});
    }
    return true;
}

// Does not build a mesh first, so `poly` must come from the current one. The move slides along
// walls and closed gates. On success `poly` becomes the polygon it ended on, ready for the next
// call; on failure it is unchanged and `from` comes back.
Vector3 NavigationSystem::MoveAlongSurface(unsigned& poly, Vector3 from, Vector3 to) {
    Impl& m = *impl_;
    if (!m.mesh || !poly) return from;
    const float s[3] = {from.x, from.y, from.z};
    const float e[3] = {to.x, to.y, to.z};
    float out[3];
    dtPolyRef visited[16];
    int nvisited = 0;
    if (dtStatusFailed(m.query->moveAlongSurface(poly, s, e, &m.filter, out, visited, &nvisited, 16)) ||
        nvisited == 0)
        return from;
    poly = visited[nvisited - 1];
    float h = out[1];
    // The move does not fit its result to the height of the surface, so the height is looked up
    // separately; if that fails, the move's own value stays.
    if (dtStatusSucceed(m.query->getPolyHeight(poly, out, &h))) out[1] = h;
    return {out[0], out[1], out[2]};
}

void NavigationSystem::Animate(float scaledDt) {
    // A step of zero, as when time stands still, moves no agent.
    if (agents_.empty() || scaledDt <= 0) return;
    // Ticks run no game code, so the list cannot change under this loop.
    for (NavAgent* a : agents_) a->Tick(*this, scaledDt);
}

}  // namespace engine
