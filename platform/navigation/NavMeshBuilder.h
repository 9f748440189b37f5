#pragma once
// Voxelises boxes into a tiled Detour mesh, the tiles built in parallel: walkable boxes give ground
// (their tops, slope permitting), obstacle boxes block the cells under them and around them by the
// agent radius, and gate boxes give the ground under them an area of their own.
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavigationSystem.h"

class dtNavMesh;

namespace engine {

class NavMeshBuilder {
public:
    // Tiles are 128 cells square. A mesh holds at most this many (with 32-bit polygon references,
    // 12 bits for the tile leave 10 for the polygons of each); sources spread wider are refused.
    static constexpr int kMaxTiles = 1 << 12;
    // Polygon flags: every walkable polygon has kWalkFlag; a closed gate's polygons also carry
    // kClosedFlag, which the queries exclude.
    static constexpr unsigned short kWalkFlag = 1;
    static constexpr unsigned short kClosedFlag = 2;
    // Gate areas run from 1 to kMaxGateArea (ordinary ground is Recast's walkable area, 63), so
    // neighbouring gates never share a polygon.
    static constexpr unsigned char kMaxGateArea = 62;

    void Clear();
    void AddBox(Vector3 center, Quaternion rotation, Vector3 halfExtents, bool walkable);
    // The walkable ground inside this oriented box gets `area` (1 to kMaxGateArea); adds no geometry.
    void AddGate(Vector3 center, Quaternion rotation, Vector3 halfExtents, unsigned char area);
    // A one-way (or two-way) connection from `start` to `end`, joined to the mesh within `radius`.
    void AddLink(Vector3 start, Vector3 end, float radius, bool bidirectional);
    bool Empty() const { return tris_.empty(); }
    // The mesh (free with dtFreeNavMesh), or null with `error` set when a step fails, nothing
    // walkable remains or the sources span more than kMaxTiles tiles.
    dtNavMesh* Build(const NavigationSettings& settings, int& polygons, std::string& error);

private:
    struct Tile;
    void BuildTile(const NavigationSettings& s, Tile& tile) const;

    struct Obstacle {
        std::vector<float> footprint;  // convex, x y z per point (y unused)
        float minY, maxY;
        unsigned char area;            // what the cells inside become
    };
    static Obstacle Footprint(Vector3 center, Quaternion rotation, Vector3 halfExtents, unsigned char area);
    std::vector<float> verts_;
    std::vector<int> tris_;
    std::vector<Obstacle> obstacles_;
    std::vector<Obstacle> gates_;
    std::vector<float> linkVerts_;  // start and end, x y z each, per link
    std::vector<float> linkRadii_;
    std::vector<unsigned char> linkDirs_, linkAreas_;
    std::vector<unsigned short> linkFlags_;
    std::vector<unsigned> linkIds_;
    std::vector<unsigned char> areas_;  // per triangle, from the slope test
    std::vector<float> triBounds_;      // per triangle: min x, min z, max x, max z
    float bmin_[3] = {}, bmax_[3] = {};
};

}  // namespace engine
