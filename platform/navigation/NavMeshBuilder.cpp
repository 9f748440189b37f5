/*
 * Turns boxes, gate volumes and off-mesh links into a tiled Detour mesh. The Add calls only append
 * to flat arrays, so they must all come before Build, and Clear before a new set of input. Build
 * works out the bounds and the walkability of the triangles, then lets several threads run
 * BuildTile, which reads those members and writes only to its own Tile. The finished tiles go into
 * the mesh on the calling thread, once the workers have joined.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <Recast.h>
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

namespace engine {

namespace {

// Recast objects come from its own allocators, so each deleter passes the pointer to the matching
// rcFree call; the early returns in BuildTile then release whatever they hold.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};

// The box's corners; bit 0 of the index picks +x, bit 1 +y, bit 2 +z.
std::array<Vector3, 8> Corners(Vector3 center, Quaternion rotation, Vector3 h) {
    std::array<Vector3, 8> c;
    // Index 5 (binary 101) gives +x, -y, +z before the rotation. The face table in AddBox depends
    // on this order.
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = center + rotation * Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    return c;
}

// Andrew's monotone chain on the xz plane; returns the hull counter-clockwise.
std::vector<std::array<float, 2>> Hull(std::vector<std::array<float, 2>> p) {
    // The chain needs its points in order of x, then z. Equal points are dropped: the top and
    // bottom corners of an unrotated box coincide on the plane, so 8 corners become 4 points.
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    // Positive for a left turn at a, zero when the three points lie on a line; the `<= 0` tests
    // below therefore drop collinear points as well.
    auto cross = [](const auto& o, const auto& a, const auto& b) {
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
    };
    std::vector<std::array<float, 2>> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The way back starts at the last point but one, and t keeps it from popping points of the
    // first chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The way back ends on the starting point, so the last entry repeats the first and is cut.
    // Points all on one line leave just two, which the callers reject.
    h.resize(k - 1);
    return h;
}

}  // namespace

// areas_, triBounds_ and the bounds are left alone, because Build overwrites them from the new
// triangles.
void NavMeshBuilder::Clear() {
    verts_.clear();
    tris_.clear();
    obstacles_.clear();
    gates_.clear();
    linkVerts_.clear();
    linkRadii_.clear();
    linkDirs_.clear();
    linkAreas_.clear();
    linkFlags_.clear();
    linkIds_.clear();
}

void NavMeshBuilder::AddLink(Vector3 start, Vector3 end, float radius, bool bidirectional) {
    // The link arrays run in parallel: six floats here and one entry in each of the others per
    // link, so they must grow together.
    linkVerts_.insert(linkVerts_.end(), {start.x, start.y, start.z, end.x, end.y, end.z});
    linkRadii_.push_back(radius);
    linkDirs_.push_back(bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    // Links get the area and flag of ordinary ground, so a filter that admits walkable polygons
    // admits them too.
    linkAreas_.push_back(RC_WALKABLE_AREA);
    linkFlags_.push_back(kWalkFlag);
    linkIds_.push_back(static_cast<unsigned>(linkIds_.size()));
}

// Flattens the box to the convex outline of its shadow on the xz plane plus a height range, the
// form rcMarkConvexPolyArea takes. A tilted box thus covers its whole shadow over its full height.
NavMeshBuilder::Obstacle NavMeshBuilder::Footprint(Vector3 center, Quaternion rotation, Vector3 h,
                                                   unsigned char area) {
    const std::array<Vector3, 8> c = Corners(center, rotation, h);
    std::vector<std::array<float, 2>> pts;
    Obstacle o{{}, c[0].y, c[0].y, area};
    for (const Vector3& p : c) {
        pts.push_back({p.x, p.z});
        o.minY = std::min(o.minY, p.y);
        o.maxY = std::max(o.maxY, p.y);
    }
    for (const auto& p : Hull(std::move(pts))) o.footprint.insert(o.footprint.end(), {p[0], 0.0f, p[1]});
    return o;
}

void NavMeshBuilder::AddGate(Vector3 center, Quaternion rotation, Vector3 halfExtents, unsigned char area) {
    Obstacle o = Footprint(center, rotation, halfExtents, area);
    // Nine floats are three points, the least that enclose an area; a box flattened to a line or a
    // point is dropped without an error.
    if (o.footprint.size() >= 9) gates_.push_back(std::move(o));
}

// Obstacles add their 12 triangles too, so their tops are rasterised like any ground; it is the
// footprint, marked in BuildTile, that takes the walkability away.
void NavMeshBuilder::AddBox(Vector3 center, Quaternion rotation, Vector3 h, bool walkable) {
    const int base = static_cast<int>(verts_.size() / 3);
    const std::array<Vector3, 8> c = Corners(center, rotation, h);
    for (const Vector3& p : c) verts_.insert(verts_.end(), {p.x, p.y, p.z});
    // Faces by corner index; the winding is fixed below so every normal points out of the box,
    // which the slope test relies on.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        // Entries 0 and 2 of a face are opposite corners, so their mean is the middle of the face.
        Vector3 mid = (c[static_cast<size_t>(f[0])] + c[static_cast<size_t>(f[2])]) * 0.5f;
        for (int t = 0; t < 2; ++t) {
            // Splits the face into a fan from its first corner: {0, 2, 6, 4} gives 0, 2, 6 and 0,
            // 6, 4.
            int a = f[0], b = f[1 + t], d = f[2 + t];
            const Vector3 n = Vector3::Cross(c[static_cast<size_t>(b)] - c[static_cast<size_t>(a)],
                                             c[static_cast<size_t>(d)] - c[static_cast<size_t>(a)]);
            // A normal that points back towards the box's centre means the winding is reversed;
            // swapping two corners turns it round.
            if (Vector3::Dot(n, mid - center) < 0) std::swap(b, d);
            tris_.insert(tris_.end(), {base + a, base + b, base + d});
        }
    }
    if (!walkable) {
        Obstacle o = Footprint(center, rotation, h, RC_NULL_AREA);
        if (o.footprint.size() >= 9) obstacles_.push_back(std::move(o));
    }
}

// The slot one BuildTile call fills and Build reads after the join. A null `data` with an empty
// `error` is a tile with no ground, not a failure. `data` is Detour memory and must end up either
// in dtFree or in the mesh.
struct NavMeshBuilder::Tile {
    int x = 0, y = 0;
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    std::string error;
};

namespace {
constexpr int kTileCells = 128;
}

// Takes one tile from triangles through heightfield, regions and contours to Detour data. It runs
// on several threads at once, so it must only read the builder's members.
void NavMeshBuilder::BuildTile(const NavigationSettings& s, Tile& tile) const {
    rcContext ctx(false);
    // Rounded to the strict side: height and radius up, climb down. With 0.2 high cells, a height
    // of 1.9 takes 10 cells and a climb of 0.5 only 2.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Neighbouring tiles overlap by a border so that the erosion and regions match at their seams.
    const int border = walkableRadius + 3;
    const float tileWorld = static_cast<float>(kTileCells) * s.cellSize;
    float bmin[3] = {bmin_[0] + static_cast<float>(tile.x) * tileWorld, bmin_[1],
                     bmin_[2] + static_cast<float>(tile.y) * tileWorld};
    float bmax[3] = {bmin[0] + tileWorld, bmax_[1], bmin[2] + tileWorld};
    bmin[0] -= static_cast<float>(border) * s.cellSize;
    bmin[2] -= static_cast<float>(border) * s.cellSize;
    bmax[0] += static_cast<float>(border) * s.cellSize;
    bmax[2] += static_cast<float>(border) * s.cellSize;
    // A radius of 3 cells gives a border of 6 and a grid of 140 cells a side for a tile of 128.
    const int size = kTileCells + 2 * border;

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (size_t t = 0; t < areas_.size(); ++t) {
        // The order is min x, min z, max x, max z, so entries 1 and 3 are tested against z, index
        // 2 of the tile's box. A triangle in the border goes to both neighbours.
        const float* b = &triBounds_[t * 4];
        if (b[0] > bmax[0] || b[2] < bmin[0] || b[1] > bmax[2] || b[3] < bmin[2]) continue;
        tris.insert(tris.end(), tris_.begin() + static_cast<long>(t * 3), tris_.begin() + static_cast<long>(t * 3 + 3));
        areas.push_back(areas_[t]);
    }
    if (tris.empty()) return;

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, size, size, bmin, bmax, s.cellSize, s.cellHeight)) {
        tile.error = "could not create the heightfield";
        return;
    }
    // The chosen triangles still index the whole vertex array, so all of verts_ is passed.
    if (!rcRasterizeTriangles(&ctx, verts_.data(), static_cast<int>(verts_.size() / 3), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, walkableClimb)) {
        tile.error = "could not rasterise the sources";
        return;
    }
    // No ledge filter: the sources are boxes, whose drops the erosion already keeps agents from,
    // and it is one of the costliest passes.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    // Runs second because the filter above can make spans walkable again, and those need the
    // headroom test too.
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf)) {
        tile.error = "could not build the compact heightfield";
        return;
    }
    solid.reset();
    // Obstacles are cut out before the erosion so that agents keep their radius away from them,
    // and low ones (under the climb height) still block.
    // Gates after the obstacles: marking skips cells already cut out, so a gate never reopens a wall.
    // Regions never join cells of different areas, so each gate's ground becomes polygons of its own.
    for (const std::vector<Obstacle>* marks : {&obstacles_, &gates_})
        for (const Obstacle& o : *marks)
            rcMarkConvexPolyArea(&ctx, o.footprint.data(), static_cast<int>(o.footprint.size() / 3),
                                 o.minY - s.agentHeight, o.maxY + 2 * s.cellHeight, o.area, *chf);
    // Erosion shrinks from blocked cells and open edges, not from a change of area, so a gate's
    // border with ordinary ground costs no width.
    if (walkableRadius > 0 && !rcErodeWalkableArea(&ctx, walkableRadius, *chf)) {
        tile.error = "could not erode the walkable area";
        return;
    }
    // Border cells get no polygons, so the mesh stops at the tile's true edge. Isolated regions
    // under 64 cells are dropped, and those under 400 merge into a neighbour where they can.
    if (!rcBuildRegionsMonotone(&ctx, *chf, border, 8 * 8, 20 * 20)) {
        tile.error = "could not build regions";
        return;
    }
    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    // Outlines may stray 1.3 cells from the true edge, and wall edges are split at 12 world units,
    // which is 48 cells at a cell size of 0.25.
    if (!contours || !rcBuildContours(&ctx, *chf, 1.3f, static_cast<int>(12.0f / s.cellSize), *contours)) {
        tile.error = "could not build contours";
        return;
    }
    chf.reset();
    if (contours->nconts == 0) return;
    std::unique_ptr<rcPolyMesh, PolyMeshFree> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, 6, *mesh)) {
        tile.error = "could not build polygons";
        return;
    }
    contours.reset();
    if (mesh->npolys == 0) return;
    // Recast leaves the flags at zero, which the query filter would reject. Gate areas get the
    // walk flag too, so every gate starts open until its state is applied.
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = mesh->verts;
    p.vertCount = mesh->nverts;
    p.polys = mesh->polys;
    p.polyAreas = mesh->areas;
    p.polyFlags = mesh->flags;
    p.polyCount = mesh->npolys;
    p.nvp = mesh->nvp;
    // Every tile sees every link; Detour keeps those that start inside it.
    if (!linkRadii_.empty()) {
        p.offMeshConVerts = linkVerts_.data();
        p.offMeshConRad = linkRadii_.data();
        p.offMeshConDir = linkDirs_.data();
        p.offMeshConAreas = linkAreas_.data();
        p.offMeshConFlags = linkFlags_.data();
        p.offMeshConUserID = linkIds_.data();
        p.offMeshConCount = static_cast<int>(linkRadii_.size());
    }
    // No detail mesh: every source is a flat box face, so the polygons' own corners carry the
    // height and Detour triangulates them itself.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    p.tileX = tile.x;
    p.tileY = tile.y;
    p.tileLayer = 0;
    // The mesh's own bounds no longer include the border, unlike the local bmin and bmax, so these
    // are the ones that match the tile's place.
    rcVcopy(p.bmin, mesh->bmin);
    rcVcopy(p.bmax, mesh->bmax);
    p.cs = s.cellSize;
    p.ch = s.cellHeight;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &tile.data, &tile.size)) {
        tile.error = "could not create the Detour data";
        return;
    }
    // Ground polygons only; the extra polygon Detour makes for each link it keeps is not counted.
    tile.polygons = mesh->npolys;
}

dtNavMesh* NavMeshBuilder::Build(const NavigationSettings& s, int& polygons, std::string& error) {
    polygons = 0;
    if (tris_.empty()) {
        error = "no source geometry";
        return nullptr;
    }
    rcContext ctx(false);
    const int nverts = static_cast<int>(verts_.size() / 3);
    const int ntris = static_cast<int>(tris_.size() / 3);
    rcCalcBounds(verts_.data(), nverts, bmin_, bmax_);
    bmax_[1] += s.agentHeight;
    // Recast rounds span tops up to the next cell: put the grid's origin a hair under a whole
    // number of cells so that surfaces at whole cell heights (y = 0) come out exact, not a cell high.
    bmin_[1] = std::floor(bmin_[1] / s.cellHeight) * s.cellHeight - s.cellHeight + 0.01f * s.cellHeight;
    // All triangles start unwalkable and the slope test raises only those facing up enough, so the
    // sides and underside of an upright box stay out.
    areas_.assign(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, s.maxSlope, verts_.data(), nverts, tris_.data(), ntris, areas_.data());
    triBounds_.resize(static_cast<size_t>(ntris) * 4);
    for (size_t t = 0; t < static_cast<size_t>(ntris); ++t) {
        float* b = &triBounds_[t * 4];
        b[0] = b[1] = 1e30f;
        b[2] = b[3] = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const float* v = &verts_[static_cast<size_t>(tris_[t * 3 + static_cast<size_t>(k)]) * 3];
            b[0] = std::min(b[0], v[0]);
            b[1] = std::min(b[1], v[2]);
            b[2] = std::max(b[2], v[0]);
            b[3] = std::max(b[3], v[2]);
        }
    }

    // Counted in doubles first: a huge floor or a tiny cell overflows the int grid size, and a
    // tile count past the limit would need a negative shift for the polygon bits below.
    const double tileWorld = static_cast<double>(kTileCells) * static_cast<double>(s.cellSize);
    const double tilesX = std::ceil((static_cast<double>(bmax_[0]) - bmin_[0]) / tileWorld);
    const double tilesZ = std::ceil((static_cast<double>(bmax_[2]) - bmin_[2]) / tileWorld);
    // Written as a negated `<=` so that a NaN extent is refused as well. At a cell size of 0.25 a
    // tile is 32 m wide, and 64 x 64 of them reach the limit.
    if (!(std::max(tilesX, 1.0) * std::max(tilesZ, 1.0) <= kMaxTiles)) {
        char text[200];
        std::snprintf(text, sizeof text, "the sources span %.0f x %.0f tiles of %g m, more than the %d a mesh can hold",
                      tilesX, tilesZ, tileWorld, kMaxTiles);
        error = text;
        return nullptr;
    }
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin_, bmax_, s.cellSize, &gw, &gh);
    // Rounds up, so 130 cells need 2 tiles.
    const int tw = (gw + kTileCells - 1) / kTileCells, th = (gh + kTileCells - 1) / kTileCells;
    std::vector<Tile> tiles(static_cast<size_t>(tw * th));
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            tiles[static_cast<size_t>(y * tw + x)].x = x;
            tiles[static_cast<size_t>(y * tw + x)].y = y;
        }
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one worker only, so no two threads write the same
        // Tile, and the vector must not be resized meanwhile.
        for (size_t i = next++; i < tiles.size(); i = next++) BuildTile(s, tiles[i]);
    };
    // hardware_concurrency may return 0, hence the floor of 1. The calling thread works as well,
    // so 8 threads mean 7 in the pool.
    const size_t threads = std::min<size_t>(tiles.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    auto freeAll = [&] {
        for (Tile& t : tiles) dtFree(t.data);
    };
    // One failed tile rejects the whole mesh, and the first in tile order supplies the message.
    for (const Tile& t : tiles)
        if (!t.error.empty()) {
            error = t.error;
            freeAll();
            return nullptr;
        }

    dtNavMeshParams params{};
    rcVcopy(params.orig, bmin_);
    params.tileWidth = params.tileHeight = static_cast<float>(kTileCells) * s.cellSize;
    // Finds the smallest power of two that holds all tiles. For 20 tiles that is 5 bits, or 32
    // slots, which leaves 17 of the 22 bits: 131072 polygons per tile.
    int tileBits = 0;
    while ((1 << tileBits) < tw * th) ++tileBits;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    dtNavMesh* nav = dtAllocNavMesh();
    if (!nav || dtStatusFailed(nav->init(&params))) {
        dtFreeNavMesh(nav);
        freeAll();
        error = "could not initialise the Detour mesh";
        return nullptr;
    }
    for (Tile& t : tiles) {
        if (!t.data) continue;
        // Only a successful addTile takes over the data; a refused tile is freed here and is
        // missing from both the mesh and the count.
        if (dtStatusFailed(nav->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(t.data);
            t.data = nullptr;
            continue;
        }
        t.data = nullptr;  // owned by the mesh now
        polygons += t.polygons;
    }
    if (polygons == 0) {
        dtFreeNavMesh(nav);
        error = "no walkable area";
        return nullptr;
    }
    return nav;
}

}  // namespace engine
