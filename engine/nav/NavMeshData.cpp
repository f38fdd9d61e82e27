/*
 * Answers point look-ups and applies obstacle changes on one baked Detour mesh. AddObstacle and
 * RemoveObstacle only queue requests in the tile cache and raise pendingTiles_; the mesh itself
 * changes in UpdateTiles, which also advances revision_. FindNearest keeps its last answer and
 * reuses it only while revision_ stands still. FindNearestAnywhere works through FindNearest, so
 * both share that single cached entry.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourTileCacheBuilder.h>

#include <algorithm>

namespace bw {

NavMeshData::NavMeshData() = default;

// This body runs before the unique_ptr members are destroyed, so the allocator, compressor and
// mesh process still exist while the tile cache is freed. The query goes first because it points
// into the mesh.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query_);
    dtFreeTileCache(cache_);
    dtFreeNavMesh(mesh_);
}

bool NavMeshData::FindNearest(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, Vector3& nearest) {
    NearestCache& c = nearestCache_;
    // The match is exact on point, box and revision. A miss is cached too, with ref 0, so
    // repeating a hopeless query costs no search.
    if (c.revision == revision_ && c.p == p && c.extents == halfExtents) {
        ref = c.ref;
        nearest = c.nearest;
        return ref != 0;
    }
    const float center[3] = {p.x, p.y, p.z};
    const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float pt[3] = {p.x, p.y, p.z};
    dtPolyRef found = 0;
    if (dtStatusFailed(query_->findNearestPoly(center, ext, &filter_, &found, pt))) found = 0;
    c = NearestCache{p, halfExtents, revision_, found, Vector3{pt[0], pt[1], pt[2]}};
    ref = found;
    nearest = c.nearest;
    return found != 0;
}

bool NavMeshData::FindNearestAnywhere(Vector3 p, dtPolyRef& ref, Vector3& nearest) {
    // Widening boxes: a near point is found cheaply, a far one still is.
    const Vector3 size = bounds_.Size();
    // Largest side plus distance to the centre: a box of this half size around p covers the whole
    // bounds, so a miss at full reach is final. With a reach of 50 the half sizes tried are 2, 8,
    // 32 and 50.
    const float reach = std::max({size.x, size.y, size.z, 1.0f}) + Vector3::Distance(p, bounds_.center);
    for (float e = 2.0f;; e *= 4.0f) {
        const float ext = std::min(e, reach);
        if (FindNearest(p, Vector3{ext, std::max(ext, settings_.agentHeight), ext}, ref, nearest))
            return true;
        if (ext >= reach) return false;
    }
}

float NavMeshData::SurfaceHeight(dtPolyRef ref, Vector3 p) const {
    const float pos[3] = {p.x, p.y, p.z};
    // Detour fails for a stale ref or a point outside the polygon.
    float h = p.y;
    if (dtStatusFailed(query_->getPolyHeight(ref, pos, &h))) return p.y;
    return h;
}

NavMeshData::ObstacleStatus NavMeshData::AddObstacle(const NavObstacleShape& s, dtObstacleRef& out) {
    dtStatus st = DT_FAILURE;
    out = 0;
    switch (s.kind) {
        case NavObstacleShape::Kind::Cylinder: {
            const float pos[3] = {s.center.x, s.center.y, s.center.z};
            st = cache_->addObstacle(pos, s.radius, s.height, &out);
            break;
        }
        case NavObstacleShape::Kind::Box: {
            // This overload takes world corners, while the oriented one below takes centre, half
            // extents and yaw.
            const Vector3 lo = s.center - s.halfExtents, hi = s.center + s.halfExtents;
            const float bmin[3] = {lo.x, lo.y, lo.z}, bmax[3] = {hi.x, hi.y, hi.z};
            st = cache_->addBoxObstacle(bmin, bmax, &out);
            break;
        }
        case NavObstacleShape::Kind::OrientedBox: {
            const float c[3] = {s.center.x, s.center.y, s.center.z};
            const float h[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
            st = cache_->addBoxObstacle(c, h, s.yawRadians, &out);
            break;
        }
    }
    if (dtStatusSucceed(st)) {
        pendingTiles_ = true;
        return ObstacleStatus::Added;
    }
    // A full request queue is temporary and worth retrying; other failures, such as no free
    // obstacle slot, are reported apart.
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) return ObstacleStatus::QueueFull;
    return ObstacleStatus::Failed;
}

bool NavMeshData::RemoveObstacle(dtObstacleRef ref) {
    const dtStatus st = cache_->removeObstacle(ref);
    if (dtStatusSucceed(st)) pendingTiles_ = true;
    // False only for a full queue. Other failures return true, since repeating the request would
    // not help.
    return !(dtStatusFailed(st) && dtStatusDetail(st, DT_BUFFER_TOO_SMALL));
}

bool NavMeshData::UpdateTiles(int maxTiles) {
    if (!pendingTiles_) return true;
    for (int i = 0; i < maxTiles; ++i) {
        bool upToDate = false;
        // One call rebuilds at most one tile, so maxTiles caps the work. With six touched tiles
        // and maxTiles 4, the first call returns false and the next finishes on its second pass.
        const dtStatus st = cache_->update(0.0f, mesh_, &upToDate);
        ++revision_;
        if (dtStatusFailed(st) || upToDate) {
            pendingTiles_ = false;
            return true;
        }
    }
    return false;
}

int NavMeshData::TileCount() const {
    int n = 0;
    // The const pointer matters: only the const overload of getTile is public. Slots without a
    // header hold no tile.
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (t && t->header) ++n;
    }
    return n;
}

int NavMeshData::PolygonCount() const {
    int n = 0;
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

}  // namespace bw
