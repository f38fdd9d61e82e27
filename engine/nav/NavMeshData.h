#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"

struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;

namespace bw {

// A carving shape in world space, already grown by the agent radius.
struct NavObstacleShape {
    enum class Kind { Cylinder, Box, OrientedBox };
    Kind kind = Kind::Box;
    Vector3 center;           // box centre, or the bottom centre of a cylinder
    Vector3 halfExtents;      // boxes
    float radius = 0.0f;      // cylinders
    float height = 0.0f;      // cylinders
    float yawRadians = 0.0f;  // oriented boxes, about the vertical
};

// One baked, tiled navigation mesh: the Detour mesh, the tile cache that re-carves it around obstacles, and
// the query object for main-thread look-ups. Made by NavMeshBuilder.
class NavMeshData {
public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh* Mesh() const { return mesh_; }
    dtTileCache* TileCache() const { return cache_; }
    dtNavMeshQuery* Query() const { return query_; }
    const dtQueryFilter& Filter() const { return filter_; }
    const NavMeshBuildSettings& Settings() const { return settings_; }
    const Bounds& MeshBounds() const { return bounds_; }

    // The nearest polygon to `p` within a box of half size `halfExtents`.
    bool FindNearest(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, Vector3& nearest);
    // The nearest point of the whole mesh, searching outward from `p`.
    bool FindNearestAnywhere(Vector3 p, dtPolyRef& ref, Vector3& nearest);
    // The surface height under `p` on polygon `ref` (p.y when it cannot be read).
    float SurfaceHeight(dtPolyRef ref, Vector3 p) const;

    enum class ObstacleStatus { Added, QueueFull, Failed };
    ObstacleStatus AddObstacle(const NavObstacleShape& shape, dtObstacleRef& out);
    // False while the request queue is full: call again next frame.
    bool RemoveObstacle(dtObstacleRef ref);
    // Rebuilds up to `maxTiles` tiles touched by obstacle changes; true when the mesh is up to date.
    bool UpdateTiles(int maxTiles);
    // Increases whenever tiles were rebuilt, so cached polygon look-ups know they are stale.
    std::uint64_t Revision() const { return revision_; }

    int TileCount() const;
    int PolygonCount() const;

private:
    friend class NavMeshBuilder;
    NavMeshData();

    NavMeshBuildSettings settings_;
    Bounds bounds_;
    dtNavMesh* mesh_ = nullptr;
    dtTileCache* cache_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    std::unique_ptr<dtTileCacheAlloc> alloc_;
    std::unique_ptr<dtTileCacheCompressor> compressor_;
    std::unique_ptr<dtTileCacheMeshProcess> process_;
    std::uint64_t revision_ = 0;
    bool pendingTiles_ = false;

    // Crowds of agents chasing one target ask for the same point many times a frame.
    struct NearestCache {
        Vector3 p, extents;
        std::uint64_t revision = ~0ull;
        dtPolyRef ref = 0;
        Vector3 nearest;
    } nearestCache_;
};

}  // namespace bw
